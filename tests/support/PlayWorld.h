#pragma once
// The whole authored scene (assets/scene.json) in a headless world, from a launch with the given
// stored values: the menu shows after its first 0.3 s, Start() taps the play area to begin the
// level, and Hold()/Lift() press and release it as a finger does.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/prefs/MemoryPrefStore.h"
#include "run/ControllerScript.h"
#include "run/KnifeMovementScript.h"
#include "state/PlayerState.h"
#include "support/GameWorld.h"

namespace sb::test {

inline std::unique_ptr<PrefStore> LaunchedStore(std::initializer_list<std::pair<const char*, int>> values) {
  auto store = std::make_unique<MemoryPrefStore>();
  WriteFirstLaunchKeys(*store);
  WriteRateKeys(*store);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  return store;
}

class PlayWorld : public GameWorld {
 public:
  static constexpr const char* kPlayArea = "Canvas/PlayingZone";

  explicit PlayWorld(std::initializer_list<std::pair<const char*, int>> values = {}, uint64_t seed = 1,
                     AdFill adFill = AdFill::Fill)
      : PlayWorld(LaunchedStore(values), seed, adFill) {}

  // A launch from a store of its own, as an earlier launch left it (a file that outlives the world,
  // for a relaunch).
  explicit PlayWorld(std::unique_ptr<PrefStore> store, uint64_t seed = 1, AdFill adFill = AdFill::Fill)
      : GameWorld(seed, std::move(store), adFill) {
    LoadScene();
    Run(0.5f);  // the menu slides in
  }

  ControllerScript& controller() const { return *ControllerScript::Instance(); }
  // Taps the play area: the level starts and the blade goes down and up again. What that tap
  // cut on its way is forgotten, so tests see only the sounds and taps they cause.
  void Start() {
    Hold();
    Frame();
    Lift();
    Run(0.6f);  // the raised blade is clear of the course; what the tap set off has run
    audio->Clear();
    haptics->Clear();
  }
  // A tap on a control: pressed in one frame, released in the next.
  void Click(const std::string& path) {
    Press(path);
    Frame();
    Release(path);
    Frame();
  }
  void Hold() { Press(kPlayArea); }
  void Lift() { Release(kPlayArea); }
  float KnifeY() const { return controller().GetKnifePos().y; }
};

}  // namespace sb::test
