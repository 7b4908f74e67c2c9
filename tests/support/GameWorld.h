#pragma once
// A headless game world for tests: in-memory preferences, recording audio, analytics, haptics and
// URL opener, house ads in lockstep, and the game's classes registered. Load the real scene (or a
// fixture) and drive it frame by frame at the game's frame rate.
#include <cmath>
#include <memory>
#include <string>

#include "app/GameClasses.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiAssets.h"

namespace sb::test {

class GameWorld {
 public:
  static constexpr float kFrame = 1.f / 35.f;

  explicit GameWorld(uint64_t seed = 1, std::unique_ptr<PrefStore> store = nullptr, AdFill adFill = AdFill::Fill) {
    RegisterGameClasses();
    WorldSettings settings;
    settings.seed = seed;
    world = std::make_unique<World>(settings);
    World& w = *world;
    prefs = &w.Provide<PrefStore>(store ? std::move(store) : std::make_unique<MemoryPrefStore>());
    auto device = std::make_unique<RecordingAudioDevice>();
    audio = device.get();
    AudioService::Install(w, std::move(device), {SB_TEST_ASSET_DIR, SB_BUILD_DIR "/assets"});
    LocalAdSettings ads;
    ads.lockstep = true;
    ads.fill = adFill;
    w.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::make_unique<LocalAdNetwork>(ads)));
    analytics = &static_cast<RecordingAnalytics&>(w.Provide<Analytics>(std::make_unique<RecordingAnalytics>()));
    haptics = &static_cast<RecordingHaptics&>(w.Provide<Haptics>(std::make_unique<RecordingHaptics>()));
    w.Provide<UrlOpener>(std::make_unique<RecordingUrlOpener>());
    Input::Of(w).SetScreenSize({540, 960});
    UiAssets::Of(w).SetSearchRoots({SB_TEST_ASSET_DIR, SB_BUILD_DIR "/assets"});
  }

  void LoadScene(const std::string& file = SB_TEST_ASSET_DIR "/scene.json") { Scene::Load(*world, file); }

  // Runs whole frames covering `seconds` of game time.
  void Run(float seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) world->Tick(kFrame);
  }
  void Frame() { world->Tick(kFrame); }
  // Presses or releases an object (by path) as a finger would; delivered in the next frame.
  void Press(const std::string& path) { Input::Of(*world).PushPointer(PointerPhase::Down, 1, path); }
  void Release(const std::string& path) { Input::Of(*world).PushPointer(PointerPhase::Up, 1, path); }

  GameObject* Find(const std::string& path) const { return world->Find(path); }

  std::unique_ptr<World> world;
  PrefStore* prefs = nullptr;
  RecordingAudioDevice* audio = nullptr;
  RecordingAnalytics* analytics = nullptr;
  RecordingHaptics* haptics = nullptr;
};

}  // namespace sb::test
