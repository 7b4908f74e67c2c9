// A steady frame of a running level allocates nothing on the heap. This program replaces the global
// operator new to count, on this thread only and only inside the measured frames. A frame that makes,
// destroys, moves or (de)activates objects (the course built ahead, pieces taken from a pool), or
// follows one (the physics binds what changed in its next step), is not a steady one; every other
// frame of the level (the climb, cuts and pieces in flight, walls sparking, tweens, physics steps
// and contacts, presses, texts, sounds) must allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "app/GameClasses.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiAssets.h"
#include "run/ControllerScript.h"
#include "state/PlayerState.h"

namespace {
thread_local bool gCounting = false;
thread_local uint64_t gAllocations = 0;
}  // namespace

// GCC 12 at -O2 takes these free() calls for a mismatch with the operator new they pair with
// (both are replaced here, over malloc), so its warning is off for the replacements only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The standard library's temporary buffers ask without exceptions; freed by the delete below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace sb::test {
namespace {

constexpr float kFrame = 1.f / 35.f;

// The authored scene with the game's own audio path (OpenAL Soft, on its null driver in tests):
// the recording device of other tests keeps a list of what it played, which a player's game does not.
std::unique_ptr<World> LaunchedGame(int level, uint64_t seed) {
  RegisterGameClasses();
  WorldSettings settings;
  settings.seed = seed;
  auto world = std::make_unique<World>(settings);
  auto prefs = std::make_unique<MemoryPrefStore>();
  WriteFirstLaunchKeys(*prefs);
  WriteRateKeys(*prefs);
  prefs->SetInt("Level", level);
  world->Provide<PrefStore>(std::move(prefs));
  AudioService::Install(*world, AudioDevice::Open("openal"), {SB_TEST_ASSET_DIR, SB_BUILD_DIR "/assets"});
  std::filesystem::path data = std::filesystem::temp_directory_path() / "sugarblade-steady-frame";
  ProvideSdkServices(*world, {data.string(), AdFill::Fill, true, true});
  UiAssets::Of(*world).SetSearchRoots({SB_TEST_ASSET_DIR, SB_BUILD_DIR "/assets"});
  Input::Of(*world).SetScreenSize({540, 960});
  Scene::Load(*world, SB_TEST_ASSET_DIR "/scene.json");
  for (int i = 0; i < 20; ++i) world->Tick(kFrame);  // the menu is in
  return world;
}

struct Frames {
  int steady = 0;
  int steadyAllocating = 0;
  std::string first;  // the first steady frame that allocated, and how often
};

TEST(SteadyFrame, ARunningLevelAllocatesNothingInAFrameThatChangesNoStructure) {
  log::SetConsoleLevel(log::Level::Warn);
  std::unique_ptr<World> world = LaunchedGame(100, 3);
  Input& input = Input::Of(*world);
  const Vec2 playArea(270.f, 400.f);
  input.PushPointer(PointerPhase::Down, 1, playArea);
  world->Tick(kFrame);
  ControllerScript& c = *world->FindInstance<ControllerScript>();
  ASSERT_TRUE(c.isGame) << "the press started the level";
  c.sparksCount = 1 << 30;  // walls only spark: the level goes on
  c.lengthOfLevel = 1e9f;   // and never finishes
  // The blade lowered for 2 s and raised for 1, over and over: it cuts, meets walls and climbs.
  auto play = [&](int frame) {
    if (frame % 105 == 0) input.PushPointer(PointerPhase::Down, 1, playArea);
    if (frame % 105 == 70) input.PushPointer(PointerPhase::Up, 1, playArea);
  };
  constexpr int kWarmUp = 35 * 20, kMeasured = 35 * 40;
  for (int frame = 0; frame < kWarmUp; ++frame) {
    play(frame);
    world->Tick(kFrame);
  }
  const int scoreBefore = c.currentScore, sparksBefore = c.sparksCount;
  const float climbedBefore = c.currentLength;
  Frames frames;
  uint64_t changes = world->structureChanges();
  bool changedBefore = true;
  for (int frame = kWarmUp; frame < kWarmUp + kMeasured; ++frame) {
    play(frame);
    const uint64_t allocations = gAllocations;
    gCounting = true;
    world->Tick(kFrame);
    gCounting = false;
    const bool changed = world->structureChanges() != changes;
    changes = world->structureChanges();
    if (std::exchange(changedBefore, changed) || changed) continue;  // physics binds changes next step
    ++frames.steady;
    if (gAllocations == allocations) continue;
    if (frames.steadyAllocating++ == 0)
      frames.first = "frame " + std::to_string(frame) + ": " + std::to_string(gAllocations - allocations);
  }
  EXPECT_GT(c.currentScore, scoreBefore + 20) << "the blade cut sweets while measured";
  EXPECT_GT(c.currentLength, climbedBefore) << "the knife climbed while measured";
  EXPECT_LT(c.sparksCount, sparksBefore - 5) << "the blade met walls while measured";
  // A dense level changes something in most frames (a piece leaves, a sweet is built): a few
  // seconds' worth of frames are steady all the same.
  EXPECT_GT(frames.steady, kMeasured / 20);
  EXPECT_EQ(frames.steadyAllocating, 0) << "of " << frames.steady << " steady frames, first " << frames.first;
}

}  // namespace
}  // namespace sb::test
