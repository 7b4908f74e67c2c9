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
// bound; past this streak it would climb further in one physics step than the course can grow
// in one, and the course would stop under it. (At level 300 the cap gives KNIFE_AT_CAP units/s.)
inline constexpr int kStreakCap = 60;

// The record for level L with streak M (used up to kStreakCap); r is the length draw, U(3, 10).
Level ComputeLevel(int level, int multiplier, const UnlockFlags& unlocked, float r);

// An authored record in a scene file: an object of the field names above.
template <>
struct FieldCodec<Level> {
  static void Read(Level& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace sb
