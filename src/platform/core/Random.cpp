/*
 * Draws repeatable numbers from a 256-bit state that Seed fills and NextU32 advances. The float,
 * integer and vector draws all consume NextU32, so one extra draw shifts everything after it.
 */
#include "platform/core/Random.h"

#include <random>

namespace sb {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

uint64_t Random::SystemSeed() {
  std::random_device source;  // the system's entropy (getrandom on Linux)
  constexpr uint32_t kLargest = 0x7fffffffu;
  return 1 + source() % kLargest;
}

void Random::Seed(uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words differ and even seed 0 leaves
  // a usable state.
  for (auto& s : s_) s = SplitMix(seed);
}

uint32_t Random::NextU32() {  // xoshiro256**
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return uint32_t(result >> 32);
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable exactly.
  return float(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Scales 32 random bits to the span: Range(2, 5) with a draw of 0x80000000 gives 2 + 1 = 3.
  return int(int64_t(a) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    // Points in the cube's corners are drawn again, so the number of draws varies.
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace sb
