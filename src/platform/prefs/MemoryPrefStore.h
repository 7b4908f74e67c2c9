#pragma once
// A preference store that lives only as long as the process: for tests, headless runs, and the
// game's fallback when the data folder cannot be written.
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefValues.h"

namespace sb {

class MemoryPrefStore : public PrefStore {
 public:
  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override { values_.Set(key, PrefValue::Int(value)); }
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  void SetFloat(std::string_view key, float value) override { values_.Set(key, PrefValue::Float(value)); }
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  bool HasInt(std::string_view key) const override { return values_.HasInt(key); }
  void Commit() override {}

 private:
  PrefValues values_;
};

}  // namespace sb
