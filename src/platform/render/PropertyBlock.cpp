/*
 * Keeps colour overrides as a flat list of name and colour pairs, searched from the front; setting
 * a known name overwrites its pair, so a name is stored once.
 */
#include "platform/render/PropertyBlock.h"

namespace sb {

void PropertyBlock::SetColor(std::string_view property, Color c) {
  for (auto& [name, value] : colors_)
    if (name == property) return void(value = c);
  colors_.emplace_back(std::string(property), c);
}

Color PropertyBlock::GetColor(std::string_view property) const {
  for (const auto& [name, value] : colors_)
    if (name == property) return value;
  return {0.f, 0.f, 0.f, 0.f};
}

bool PropertyBlock::HasColor(std::string_view property) const {
  for (const auto& [name, value] : colors_)
    if (name == property) return true;
  return false;
}

}  // namespace sb
