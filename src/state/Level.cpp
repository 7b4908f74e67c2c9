/*
 * Turns a level number, a win streak, the unlock flags and a random draw into the settings of one
 * level. ComputeLevel starts from a choco-only record and lets each unlocked sweet replace the
 * shares through Apply, so the order of those lines decides the mix. The codec at the end fills
 * the same record from JSON instead and does not use the formulas.
 */
#include "state/Level.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Scene.h"

namespace sb {
namespace {

// Each row adds up to 1. The row's own kind gets 0.4, or 0.42 for oreo, and the older kinds split
// the rest, so a changed number needs a matching change in the same row.
struct Shares {
  float choco, waffle, chupa, kinder, marmelad, oreo, lollipop;
};

// Row of the last unlocked kind, in the order the unlocks are applied.
constexpr Shares kWaffleRow{0.6f, 0.4f, 0, 0, 0, 0, 0};
constexpr Shares kChupaRow{0.5f, 0.1f, 0.4f, 0, 0, 0, 0};
constexpr Shares kKinderRow{0.4f, 0.1f, 0.1f, 0.4f, 0, 0, 0};
constexpr Shares kMarmeladRow{0.3f, 0.1f, 0.1f, 0.1f, 0.4f, 0, 0};
constexpr Shares kOreoRow{0.3f, 0.07f, 0.07f, 0.07f, 0.07f, 0.42f, 0};
constexpr Shares kLollipopRow{0.3f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.4f};

// Writes all seven shares, zeros included, so nothing of an earlier row is left.
void Apply(Level& l, const Shares& s) {
  l.chanceOfChoco = s.choco;
  l.chanceOfWaffle = s.waffle;
  l.chanceOfChupa = s.chupa;
  l.chanceOfKinder = s.kinder;
  l.chanceOfMarmelad = s.marmelad;
  l.chanceOfOreo = s.oreo;
  l.chanceOfLollipop = s.lollipop;
}

}  // namespace

Level ComputeLevel(int level, int multiplier, const UnlockFlags& u, float r) {
  const float L = float(level), M = float(std::min(multiplier, kStreakCap));
  Level l;
  // The draw has no effect when the level is a multiple of 5. Level 7 with r = 5.5 gives 21 + 90 +
  // 11 = 122.
  l.countToFinish = int(std::trunc(3.f * L + 90.f + r * float(level % 5)));
  // The streak is part of the exponent, so level 1 gives 4.2 whatever the streak, and the streak
  // weighs more the higher the level.
  l.knifeSpeed = std::min(std::pow(L, M * 0.004f + 0.1331f) * 4.2f, kMaxKnifeSpeed);
  // Level 1 gives 2.935, cut to 2; level 10 gives about 6.19, cut to 6.
  l.countOfChoco = int(std::trunc(std::pow(L, 0.3244f) * 2.935f));
  l.isChoco = true;
  l.isWallBwSweetie = true;
  l.chanceOfBwWall = std::pow(L, M * 0.015f + 0.3336f) * 0.234f;
  l.wallMaxWidth = std::pow(L, 0.3313f) * 0.6393f;
  l.chanceOfChoco = 1.f;
  // Each unlocked kind overwrites every share: the last one decides.
  if (u.waffle) l.isWaffle = true, Apply(l, kWaffleRow);
  if (u.chupa) l.isChupa = true, Apply(l, kChupaRow);
  // With waffle and kinder unlocked but not chupa, this row stands: chanceOfChupa is 0.1 while
  // isChupa stays false.
  if (u.kinder) l.isKinder = true, Apply(l, kKinderRow);
  if (u.marmelad) l.isMarmelad = true, Apply(l, kMarmeladRow);
  if (u.oreo) l.isOreo = true, Apply(l, kOreoRow);
  if (u.lollipop) l.isLollipop = true, Apply(l, kLollipopRow);
  return l;
}

// Keys may come in any order, and a field the object leaves out keeps the value v had. A new field
// of Level needs a branch here, or its key is reported as a failure.
void FieldCodec<Level>::Read(Level& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a level record object");
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();  // a plain reference: lambdas below capture it
    LoadContext::Scope s(ctx, key);
    auto num = [&](float& f) { FieldCodec<float>::Read(f, value, ctx); };
    auto integer = [&](int& i) { FieldCodec<int>::Read(i, value, ctx); };
    auto flag = [&](bool& b) { FieldCodec<bool>::Read(b, value, ctx); };
    if (key == "countToFinish")
      integer(v.countToFinish);
    else if (key == "countOfChoco")
      integer(v.countOfChoco);
    else if (key == "wallMod")
      integer(v.wallMod);
    else if (key == "knifeSpeed")
      num(v.knifeSpeed);
    else if (key == "chanceOfBwWall")
      num(v.chanceOfBwWall);
    else if (key == "wallMaxWidth")
      num(v.wallMaxWidth);
    else if (key == "chanceOfChoco")
      num(v.chanceOfChoco);
    else if (key == "chanceOfWaffle")
      num(v.chanceOfWaffle);
    else if (key == "chanceOfChupa")
      num(v.chanceOfChupa);
    else if (key == "chanceOfKinder")
      num(v.chanceOfKinder);
    else if (key == "chanceOfMarmelad")
      num(v.chanceOfMarmelad);
    else if (key == "chanceOfOreo")
      num(v.chanceOfOreo);
    else if (key == "chanceOfLollipop")
      num(v.chanceOfLollipop);
    else if (key == "isChoco")
      flag(v.isChoco);
    else if (key == "isWaffle")
      flag(v.isWaffle);
    else if (key == "isChupa")
      flag(v.isChupa);
    else if (key == "isKinder")
      flag(v.isKinder);
    else if (key == "isMarmelad")
      flag(v.isMarmelad);
    else if (key == "isOreo")
      flag(v.isOreo);
    else if (key == "isLollipop")
      flag(v.isLollipop);
    else if (key == "isWallBwSweetie")
      flag(v.isWallBwSweetie);
    else
      ctx.Fail("a field of a level record");
  }
}

}  // namespace sb
