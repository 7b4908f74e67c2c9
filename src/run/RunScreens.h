#pragma once
// What the run tells the screens over it. The screens implement these; the run controller's `ui`
// and `menu` fields name the scene's implementations, so the run never names a screen class and
// a run without screens (a test, a bench) simply has the fields empty.
#include <string>

#include "platform/core/Component.h"

namespace sb {

// The in-run screens, the crash screen and the finish screen.
class RunScreens : public Component {
 public:
  // A level has started: the pause button slides in.
  virtual void EnablePauseButton() = 0;
  // The finish bag has been placed on top of the course.
  virtual void PlayFinishSound() = 0;
  // A clean cut through a whole bar.
  virtual void ShowPerfectPhrase() = 0;
  // The level's free wall touch is used up (on), or a new level or the crash ended that (off).
  virtual void ShowOneHitLeft(bool on) = 0;
  // The level is ending (crash or finish): no more presses, no pause.
  virtual void DisablePlayingZone() = 0;
  virtual void DisablePauseMenu() = 0;
  // The knife broke on a wall with `score` for the level.
  virtual void ShowDeathContinueButton(int score) = 0;
  // The knife is in the bag; `tag` is the reward detail shown beside it ("" for none).
  virtual void ShowFinishScreen(const std::string& tag) = 0;
};

// The menu behind the run: its background brightens with a chain of good cuts, and its settings
// panel takes the touches while it is open.
class RunMenu : public Component {
 public:
  virtual void SetColor(float bright) = 0;
  virtual void MakeLighting() = 0;
  virtual bool settingsShown() const = 0;
};

}  // namespace sb
