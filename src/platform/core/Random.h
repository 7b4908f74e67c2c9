#pragma once
// Seedable random source. Float ranges include both ends; integer ranges exclude the top.
#include <cstdint>

#include "platform/core/Math.h"

namespace sb {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  // A fresh seed from the system's random source, for a launch that was given none. It lies in
  // 1 .. 2^31 - 1, so it prints, reads back and passes as --seed anywhere.
  static uint64_t SystemSeed();
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // U(a, b): a and b can both be drawn.
  float Range(float a, float b);
  // [a, b): b is never drawn; an empty range gives a.
  int Range(int a, int b);
  // 0..1, both ends included.
  float Value();
  Vec3 InsideUnitSphere();

 private:
  uint64_t s_[4];
};

}  // namespace sb
