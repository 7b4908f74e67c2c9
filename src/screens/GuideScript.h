#pragma once
// The first-walls guide (state/Guide.h says when it is on): a "LET GO!" cue under the next wall
// from the moment a player should lift the blade until the knife is past it, and a short note after
// the level's first wall touch. With taps that flip the blade ("TapToggle") the cue reads
// "TAP TO LIFT!" and shows only while the blade is down, since a tap on a raised one lowers it. It only draws: the run,
// its course and its random draws are the same with it on or off. Walls passed without a touch count towards learning
// it.
//
// The cue's timing comes from how the blade rises: lifted, it takes kRaiseTime to leave a wall's
// depth, and until then it reaches kBladeReach above the knife. So the last safe lift is that far
// plus the knife's climb meanwhile under the wall's lower edge, and the cue comes a player's
// reaction time (kReaction) before it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Task.h"

namespace sb {

class ControllerScript;
class Text;
class UIScript;

class GuideScript : public Component {
  SB_COMPONENT(GuideScript)
 public:
  static GuideScript* Instance();
  static void Reflect(ClassBuilder<GuideScript>& c);

  static constexpr float kBladeReach = 2.8f;   // world units above the knife, the rise and a frame included
  static constexpr float kRaiseTime = 0.15f;   // seconds from the lift until the blade is clear
  static constexpr float kReaction = 0.5f;     // seconds a new player takes to see the cue and lift
  static constexpr float kNoteSeconds = 3.5f;  // how long the note after a wall touch stays

  // The knife's height at which lifting the blade is last in time for a wall whose lower edge is
  // at `wallBottom`, at `speed` units a second; and the height at which the cue appears.
  static float LatestRelease(float wallBottom, float speed);
  static float CueHeight(float wallBottom, float speed);

  // --- Authored references -------------------------------------------------------------------
  Ref<ControllerScript> control;
  Ref<UIScript> ui;
  Ref<GameObject> cue;       // the "LET GO!" plate, a child of this object at the canvas's centre
  Ref<Text> cueText;         // its label
  Ref<GameObject> wallNote;  // what a wall touch means, under the ONE HIT LEFT mark

  void Awake() override;
  void Start() override;
  void Update() override;

  bool cueShown() const { return cue && cue->activeSelf(); }
  // From the cue's moment until the knife is past its wall, whether the cue shows or not (a
  // player who flipped the blade up on it remembers to leave it up).
  bool cueDue() const { return due_; }
  bool noteShown() const { return wallNote && wallNote->activeSelf(); }
  // Walls passed without a touch while the guide was on, this launch.
  int wallsPassed() const { return passed_; }

 private:
  void Follow(ControllerScript& c);
  // The lowest wall the knife has not passed yet; null when there is none.
  GameObject* NextWall(const ControllerScript& c, float knifeY) const;
  void CountPass();
  void ShowCue(bool on);
  void PlaceCue(Vec3 wallBottom);
  void ShowNote(bool on);

  float levelStart_ = -1;  // the start time of the level `on_` was decided for
  bool on_ = false;        // the guide shows in the level under way
  bool toggles_ = false;   // that level's taps flip the blade
  bool due_ = false;
  bool hitSeen_ = false;  // the level's free wall touch has been noted
  Ref<GameObject> wall_;  // the wall the cue is for
  float wallTop_ = 0;
  int sparksAtWall_ = 0;  // the touches left as the knife came up to that wall
  int passed_ = 0;
  float noteUntil_ = 0;
  TaskHandle cueTask_;
};

}  // namespace sb
