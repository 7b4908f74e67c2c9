#pragma once
// The menu part of the scene with a run controller and a bare knife beside it: enough for the
// menu to place its knife, start runs and show its screens.
#include <algorithm>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "run/KnifeMovementScript.h"
#include "screens/MainMenuScript.h"
#include "state/PlayerState.h"
#include "support/GameWorld.h"

namespace sb::test {

inline const std::string kMenuWorld = SB_TEST_DATA_DIR "/menu_world.json";
inline const std::string kClick = "generated/sounds/click.wav";
inline const std::string kPlayArea = "Canvas/PlayingZone";
inline const std::string kSettingsButton = "Canvas/Menu/SettingsButton";
inline const std::string kCloseButton = "Canvas/Menu/SettingsPanel/CloseButton";
inline const std::string kSoundSwitch = "Canvas/Menu/SettingsPanel/SoundRow/Switch";
inline const std::string kVibrateSwitch = "Canvas/Menu/SettingsPanel/VibrationRow/Switch";
inline const std::string kToggleSwitch = "Canvas/Menu/SettingsPanel/TapToggleRow/Switch";
inline const std::string kMotionSwitch = "Canvas/Menu/SettingsPanel/MotionRow/Switch";
inline const std::string kSpeedButton = "Canvas/Menu/SettingsPanel/SpeedRow/Switch";
inline const std::string kGhostSwitch = "Canvas/Menu/SettingsPanel/GhostRow/Switch";
inline const std::string kLanguageButton = "Canvas/Menu/SettingsPanel/LanguageRow/Switch";

class MenuWorld : public GameWorld {
 public:
  explicit MenuWorld(std::unique_ptr<PrefStore> store = nullptr) : GameWorld(1, std::move(store)) {
    ClassRegistry::Add<ControllerScript>();
    ClassRegistry::Add<KnifeMovementScript>();
  }

  // A store that has seen a launch already, with one key changed.
  void Seed(const std::string& key, int value) {
    WriteFirstLaunchKeys(*prefs);
    WriteRateKeys(*prefs);
    prefs->SetInt(key, value);
  }

  // Loads the scene and plays until the menu has slid in (0.3 s wait, 0.7 s slides).
  void Launch() {
    LoadScene(kMenuWorld);
    Run(1.1f);
  }

  // A press and release on a control, delivered in one frame.
  void Click(const std::string& path) {
    Press(path);
    Release(path);
    Frame();
  }
  // A touch on the play area: down in one frame, up in the next.
  void Tap() {
    Press(kPlayArea);
    Frame();
    Release(kPlayArea);
    Frame();
  }

  MainMenuScript& menu() const { return *Find("Canvas/Menu")->GetComponent<MainMenuScript>(); }
  ControllerScript& controller() const { return *Find("Controller")->GetComponent<ControllerScript>(); }
  Text& TextAt(const std::string& path) const { return *Find(path)->GetComponent<Text>(); }
  Vec3 LocalPosition(const std::string& path) const { return Find(path)->transform().localPosition(); }

  int Plays(const std::string& clipPart, float volume) const {
    return int(std::count_if(audio->played().begin(), audio->played().end(), [&](const PlayedSound& s) {
      return s.clip.find(clipPart) != std::string::npos && std::abs(s.volume - volume) < 1e-4f;
    }));
  }
  int RunStarts() const {
    return int(std::count_if(analytics->events().begin(), analytics->events().end(), [](const AnalyticsRecord& e) {
      return e.kind == AnalyticsRecord::Kind::Progression && e.status == ProgressionStatus::Start;
    }));
  }
};

}  // namespace sb::test
