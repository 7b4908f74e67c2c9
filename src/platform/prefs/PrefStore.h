#pragma once
// The game's memory between launches: signed 32-bit ints and 32-bit floats by exact string key.
// A key that was never written reads 0; keys are never deleted. Each key holds one value of one
// type, the last write decides which: reading it as the other type gives 0 (HasKey is still true).
// Writes are kept in memory and reach the disk at Commit, which the world calls at the end of
// every frame (EndFrame), so game code never flushes.
#include <cstdint>
#include <string_view>

#include "platform/core/WorldSystem.h"

namespace sb {

class PrefStore : public WorldSystem {
 public:
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // True when the key holds an int (false for a float or no value).
  virtual bool HasInt(std::string_view key) const = 0;
  // Makes every write so far durable; cheap when nothing changed.
  virtual void Commit() = 0;

  void EndFrame(World&) override { Commit(); }
};

}  // namespace sb
