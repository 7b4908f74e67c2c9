#pragma once
// A headless world with the run controller's fixture scene (data/controller.json): controller,
// camera rig, a knife template with four models and three spark effects, a progress bar, the
// eight effect objects, an inactive main menu and a play area bound to MouseDown / MouseUp.
// The constructor runs the first frame, so every Start has run.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "run/CameraScript.h"
#include "run/ControllerScript.h"
#include "run/KnifeMovementScript.h"
#include "screens/MainMenuScript.h"
#include "support/GameWorld.h"

namespace sb::test {

class RunWorld : public GameWorld {
 public:
  explicit RunWorld(uint64_t seed = 1) : GameWorld(seed) {
    LoadScene(SB_TEST_DATA_DIR "/controller.json");
    Frame();
  }

  ControllerScript& controller() const { return *Find("Controller")->GetComponent<ControllerScript>(); }
  CameraScript& camera() const { return *Find("Main Camera")->GetComponent<CameraScript>(); }
  MainMenuScript& menu() const { return *Find("Menu")->GetComponent<MainMenuScript>(); }
  GameObject& knife() const { return *controller().knife; }
  GameObject& blade() const { return *controller().knifeChild; }
  KnifeMovementScript& mover() const { return *controller().knifeScript; }

  // Settings for `level`, then a knife for the menu, as the menu's first frame does.
  void PlaceKnife(int level = 1) {
    controller().SetSettingsOfLevel(level);
    controller().StartGameForMenu();
  }
  // Exactly one physics step and nothing more.
  void Step() { world->Tick(world->fixedDeltaTime()); }
};

}  // namespace sb::test
