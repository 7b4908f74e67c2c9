#pragma once
// A computer player. It presses and releases the play area through the world's Input as a finger
// does, and sees only what the camera shows: the walls of the course within the view. Its skill sets
// how late it reacts, how much its timing wanders and how far ahead it plans for its own delay.
// It also taps to start from the menu, continues after a crash and answers the finish screen.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/core/Random.h"
#include "platform/ui/Input.h"

namespace sb {

class ControllerScript;

enum class BotSkill { Novice, Casual, Expert };

struct BotProfile {
  float reaction = 0.2f;     // seconds from seeing a change to acting on it
  float noise = 0.05f;       // standard deviation of that delay, seconds
  float anticipation = 1.f;  // how much of its own delay the bot plans for (1: all of it)
  float clearance = 0.f;     // extra distance it keeps from a wall, world units
  bool followsCue = false;   // lifts the blade while the first-walls guide's "LET GO!" cue shows
};

std::optional<BotSkill> ParseBotSkill(const std::string& name);
const char* BotSkillName(BotSkill skill);
BotProfile ProfileOf(BotSkill skill);

class BotPlayer {
 public:
  static constexpr int kFinger = 1;   // the play area
  static constexpr int kButtons = 2;  // screen buttons

  BotPlayer(World& world, BotSkill skill, uint64_t seed);
  // Looks at the world as it stands between frames and queues what the finger does next.
  void BeforeFrame();
  BotSkill skill() const { return skill_; }

 private:
  struct Action {
    double time;
    bool hold;
  };
  void PlayRunning(ControllerScript& c);
  // True when a wall the camera shows lies where the blade would meet it before the bot could react.
  bool WallAhead(ControllerScript& c) const;
  // The guide's cue tells a bot that heeds it, as a new player would, to keep the blade up.
  bool CueSaysLift() const;
  bool Visible(Vec3 world) const;
  void Decide(bool hold);
  void ActOnDue();
  void SetHeld(bool hold);
  // Off the running screen: the finger comes up and the plans made for the course are dropped.
  void LetGo();
  // Taps `path` once it has been on screen for the bot's reaction time, then every half second.
  void TapWhenReady(const char* path, bool ready);
  // The "TapToggle" setting: a tap flips the blade instead of a hold lowering it.
  bool TapToggles() const;
  float Delay();
  float Gaussian();

  World& world_;
  BotSkill skill_;
  BotProfile profile_;
  Random random_;
  bool held_ = false;
  bool wanted_ = false;
  std::deque<Action> actions_;
  double readySince_ = -1;  // when the button being waited for appeared
  double lastTap_ = -1;
  bool running_ = false;
  uint64_t tappedAt_ = 0;  // the frame of the last tap that flipped the blade
};

}  // namespace sb
