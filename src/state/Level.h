#pragma once
// The settings of one level, computed from the level number and the win streak.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"

namespace sb {

struct Level {
  int countToFinish = 0;
  bool isChoco = true;
  float chanceOfChoco = 0;
  int countOfChoco = 0;
  bool isWaffle = false;
  float chanceOfWaffle = 0;
  bool isChupa = false;
  float chanceOfChupa = 0;
  bool isKinder = false;
  float chanceOfKinder = 0;
  bool isMarmelad = false;
  float chanceOfMarmelad = 0;
  bool isOreo = false;
  float chanceOfOreo = 0;
  bool isLollipop = false;
  float chanceOfLollipop = 0;
  bool isWallBwSweetie = false;
  float chanceOfBwWall = 0;
  int wallMod = 0;
  float wallMaxWidth = 0;
  float knifeSpeed = 0;
};

// Which sweets are unlocked: the int preferences "Waffle" ... "Lollipop" equal to 1.
struct UnlockFlags {
  bool waffle = false, chupa = false, kinder = false, marmelad = false, oreo = false, lollipop = false;
};

// The most of the win streak the formulas use. The knife's speed grows with the streak without
// bound, and once it climbs further in one physics step than the course's creator can follow, the
// course stops under it for good. At level 300 the cap gives 88 units/s (1.8 units a step at 50
// steps a second); the course was measured to keep its full reach up to about 175 units/s.
inline constexpr int kStreakCap = 100;
// And the knife's speed at most, for stored levels beyond the 300 the game has: no level up to
// 300 reaches it at a streak up to the cap.
inline constexpr float kMaxKnifeSpeed = 100.f;

// The record for level L with streak M (used up to kStreakCap); r is the length draw, U(3, 10).
Level ComputeLevel(int level, int multiplier, const UnlockFlags& unlocked, float r);

// An authored record in a scene file: an object of the field names above.
template <>
struct FieldCodec<Level> {
  static void Read(Level& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace sb
