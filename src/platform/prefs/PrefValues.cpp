/*
 * Keeps typed values in one map; the getters read through Find, and Set uses SameAs to tell a real
 * change from a repeated write.
 */
#include "platform/prefs/PrefValues.h"

#include <cstring>

namespace sb {

bool PrefValue::SameAs(const PrefValue& other) const {
  // Int 0 and float 0 differ here, so changing only a key's type still counts as a write.
  if (type != other.type) return false;
  if (type == Type::Int) return intValue == other.intValue;
  // Bit for bit (so NaN equals NaN and 0 differs from -0); memcpy, as std::bit_cast is missing from
  // the browser toolchain's library.
  uint32_t a = 0, b = 0;
  std::memcpy(&a, &floatValue, sizeof a);
  std::memcpy(&b, &other.floatValue, sizeof b);
  return a == b;
}

int32_t PrefValues::GetInt(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v && v->type == PrefValue::Type::Int ? v->intValue : 0;
}

float PrefValues::GetFloat(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v && v->type == PrefValue::Type::Float ? v->floatValue : 0.f;
}

const PrefValues::Entry* PrefValues::Set(std::string_view key, PrefValue value) {
  auto it = map_.find(key);
  // The std::string is built only for a new key. Map nodes stay put when the table grows, so the
  // returned address remains usable.
  if (it == map_.end()) return &*map_.emplace(std::string(key), value).first;
  if (it->second.SameAs(value)) return nullptr;
  it->second = value;
  return &*it;
}

const PrefValue* PrefValues::Find(std::string_view key) const {
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : &it->second;
}

}  // namespace sb
