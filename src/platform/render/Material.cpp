/*
 * Stores a material's settings, with "_Color" in a field of its own and other colours in a small
 * list searched by name. The string overloads route "_Color" to that field, so it never enters the
 * list.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace sb {

namespace {
constexpr std::string_view kColor = "_Color";
// Atomic, so materials created on different threads still get distinct ids, starting from 1.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Material::Material(MaterialDef def)
    : name_(std::move(def.name)),
      shader_(def.shader),
      transparent_(def.transparent),
      surface_(def.surface),
      color_(def.color),
      id_(NextId()) {}

void Material::SetColor(std::string_view property, Color c) {
  if (property == kColor) return SetColor(c);
  for (auto& [name, value] : others_)
    if (name == property) return void(value = c);
  others_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColor) return color_;
  for (const auto& [name, value] : others_)
    if (name == property) return value;
  return {0.f, 0.f, 0.f, 0.f};
}

bool Material::HasProperty(std::string_view property) const {
  if (property == kColor) return true;
  for (const auto& [name, value] : others_)
    if (name == property) return true;
  return false;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  // The copy constructor duplicates the id too, so the clone needs a fresh one to stay distinct
  // from its source.
  copy->id_ = NextId();
  return copy;
}

}  // namespace sb
