// Cutting in the game's own scene, headless: the frame in which the heaviest slice bursts, and a
// ten-minute level-100 flight with the blade held down (walls only spark, the bar never fills),
// reporting its speed against real time, its busiest frame and the live objects and bodies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "app/GameClasses.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiAssets.h"
#include "run/ControllerScript.h"
#include "state/PlayerState.h"

namespace {

using namespace sb;
using Clock = std::chrono::steady_clock;

// Runs the full scene without a renderer to time cutting. StartedLevel builds a world with
// in-memory preferences, a null audio device and ads that do not fill, then presses the playing
// zone and never releases it. One benchmark puts a Kinder bar near the knife and calls its trigger
// handler directly, timing that call and the next tick. The other ticks one long flight and keeps
// its extremes.
const std::string kAssets = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
constexpr float kFrame = 1.f / 35.f;

// The whole scene at `level`, a level started from the menu, the blade held down.
std::unique_ptr<World> StartedLevel(int level) {
  RegisterGameClasses();
  auto world = std::make_unique<World>();
  auto prefs = std::make_unique<MemoryPrefStore>();
  WriteFirstLaunchKeys(*prefs);
  WriteRateKeys(*prefs);
  // Written after the two key blocks, so neither can replace the requested level.
  prefs->SetInt("Level", level);
  world->Provide<PrefStore>(std::move(prefs));
  AudioService::Install(*world, AudioDevice::Open("null"), {kAssets, SB_BENCH_GENERATED_ASSET_DIR});
  std::filesystem::path data = std::filesystem::temp_directory_path() / "sugarblade-bench-cutting";
  ProvideSdkServices(*world, {data.string(), AdFill::NoFill, true});
  UiAssets::Of(*world).SetSearchRoots({kAssets, SB_BENCH_GENERATED_ASSET_DIR});
  Input& input = Input::Of(*world);
  input.SetScreenSize({540, 960});
  Scene::Load(*world, kAssets + "/scene.json");
  // Twenty frames, about 0.57 s of game time, let the loaded scene get going before the press.
  for (int i = 0; i < 20; ++i) world->Tick(kFrame);
  input.PushPointer(PointerPhase::Down, 1, std::string("Canvas/PlayingZone"));
  world->Tick(kFrame);
  ControllerScript& c = *world->FindInstance<ControllerScript>();
  // Set after the tick that handles the press, so nothing that tick writes can replace these
  // limits.
  c.sparksCount = 1 << 30;
  c.lengthOfLevel = 1e9f;
  return world;
}

std::size_t Bodies(const World& world) {
  // A world without a physics service counts as having no bodies.
  const auto* physics = world.Get<PhysicsWorld>();
  return physics ? physics->bodyCount() : 0;
}

// A Kinder bar throws twelve pieces, the most of any sweet: the cut and the frame after it.
void BM_HeaviestSliceBurst(benchmark::State& state) {
  log::SetConsoleLevel(log::Level::Warn);
  auto world = StartedLevel(100);
  ControllerScript& c = *world->FindInstance<ControllerScript>();
  // Passed to the slice's handler as the collider that entered, so the cut does not wait for
  // physics to find an overlap.
  Collider& blade = *c.knifeChild->GetComponent<BoxCollider>();
  uint64_t allocations = 0;
  std::size_t bodies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameObject& slice = world->Instantiate(*c.kinderTemplate);
    slice.transform().SetPosition(c.GetKnifePos() + Vec3(0, 3, 1.7f));
    Component* cut = slice.GetComponent("KinderSliceScript");
    state.ResumeTiming();
    // Read after the slice was instantiated, so only the cut and its tick are counted.
    uint64_t before = bench::AllocationCount();
    cut->OnTriggerEnter(blade);
    world->Tick(kFrame);
    allocations += bench::AllocationCount() - before;
    // Sampled before the clean-up ticks remove the pieces. It counts the bodies of the whole
    // world, not just those of this burst.
    bodies = std::max(bodies, Bodies(*world));
    state.PauseTiming();
    // 50 frames at 1/35 s are about 1.43 s. Fewer could leave pieces of one burst alive in the
    // next and raise its time and body count.
    for (int i = 0; i < 50; ++i) world->Tick(kFrame);  // the pieces are gone again
    state.ResumeTiming();
  }
  state.counters["allocs_per_burst"] = double(allocations) / double(state.iterations());
  state.counters["live_bodies"] = double(bodies);
}
BENCHMARK(BM_HeaviestSliceBurst)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_HeldLevel100Flight(benchmark::State& state) {
  log::SetConsoleLevel(log::Level::Warn);
  // 35 frames a second for 600 seconds, 21,000 in all; the 600 in x_real_time below must match it.
  constexpr int kFrames = 35 * 600;
  for (auto _ : state) {
    auto world = StartedLevel(100);
    double busiest = 0;
    uint64_t busiestAllocations = 0;
    std::size_t peakBodies = 0, peakObjects = 0;
    // Starts after the scene is up, so x_real_time leaves out the loading that the benchmark's own
    // time includes.
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      uint64_t before = bench::AllocationCount();
      auto t0 = Clock::now();
      world->Tick(kFrame);
      double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (us > busiest) {
        busiest = us;
        // The allocations of the slowest frame, which need not be the frame that allocated most.
        busiestAllocations = bench::AllocationCount() - before;
      }
      peakBodies = std::max(peakBodies, Bodies(*world));
      peakObjects = std::max(peakObjects, world->objectCount());
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    ControllerScript& c = *world->FindInstance<ControllerScript>();
    // Game seconds per second of wall time: a flight that takes 12 s gives 50.
    state.counters["x_real_time"] = 600.0 / wall;
    state.counters["busiest_frame_us"] = busiest;
    state.counters["busiest_frame_allocs"] = double(busiestAllocations);
    state.counters["peak_objects"] = double(peakObjects);
    // Read against peak_objects: if passed objects piled up, the flight would end close to its
    // peak.
    state.counters["end_objects"] = double(world->objectCount());
    state.counters["peak_bodies"] = double(peakBodies);
    state.counters["score"] = double(c.currentScore);
  }
}
BENCHMARK(BM_HeldLevel100Flight)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
