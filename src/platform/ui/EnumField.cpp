/*
 * Converts between enum names and their indices in a caller's name table.
 */
#include "platform/ui/EnumField.h"

#include <nlohmann/json.hpp>

namespace sb {

int ReadEnumIndex(const nlohmann::json& j, LoadContext& ctx, std::span<const char* const> names) {
  if (j.is_string())
    for (std::size_t i = 0; i < names.size(); ++i)
      if (j.get<std::string>() == names[i]) return int(i);
  // Reached by non-string values as well as unknown names; the number 3 gives "one of A, B, got
  // 3".
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  ctx.Fail("one of " + list + ", got " + j.dump());
}

// Negative or too large indices yield "?".
const char* EnumName(int index, std::span<const char* const> names) {
  return index >= 0 && std::size_t(index) < names.size() ? names[index] : "?";
}

}  // namespace sb
