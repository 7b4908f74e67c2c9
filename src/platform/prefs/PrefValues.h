#pragma once
// The key -> value map behind every preference store: typed reads with 0 for missing keys or the
// other type, and writes that report whether they changed anything (so unchanged writes cost no
// disk work).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sb {

struct PrefValue {
  enum class Type : uint8_t { Int, Float };
  Type type = Type::Int;
  int32_t intValue = 0;
  float floatValue = 0.f;

  static PrefValue Int(int32_t v) { return {Type::Int, v, 0.f}; }
  static PrefValue Float(float v) { return {Type::Float, 0, v}; }
  // Bitwise for floats, so writing NaN twice is still "unchanged".
  bool SameAs(const PrefValue& other) const;
};

class PrefValues {
 public:
  // Lookups by string_view without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;
  using Entry = Map::value_type;  // its address stays valid for the map's life: keys are never erased

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool Has(std::string_view key) const { return map_.find(key) != map_.end(); }
  bool HasInt(std::string_view key) const {
    const PrefValue* v = Find(key);
    return v && v->type == PrefValue::Type::Int;
  }
  // Returns the entry written, or null when it already held exactly this value.
  const Entry* Set(std::string_view key, PrefValue value);
  std::size_t size() const { return map_.size(); }
  // The key's value, null when it has none.
  const PrefValue* Find(std::string_view key) const;

 private:
  Map map_;
};

}  // namespace sb
