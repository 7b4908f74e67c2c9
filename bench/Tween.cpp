// A thousand live tweens of mixed kinds stepped once per frame: time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "tween/LerpFunctions.h"

namespace {

using sb::GameObject;
using sb::LerpFunctions;

constexpr float kFrame = 1.f / 35.f;
constexpr float kLong = 1e6f;  // long enough that no tween ends while the benchmark runs

class Starter : public sb::Component {
  SB_COMPONENT(Starter)
};

sb::UiImage& Image(GameObject& o, float alpha, float fill = 1.f) {
  auto& img = o.AddComponent<sb::UiImage>();
  img.color.a = alpha;
  img.fillAmount = fill;
  return img;
}

// Each kind starts one tween on a fresh target; every one of them writes on every frame.
using Kind = std::function<std::unique_ptr<sb::Task>(GameObject&)>;

std::vector<Kind> Kinds() {
  return {
      [](GameObject& o) {
        return LerpFunctions::lerpByTime(&o, {5, 5, 5}, kLong, 0);
      },
      [](GameObject& o) {
        return LerpFunctions::lerpByTimeNotLocal(&o, {5, 5, 5}, kLong, 0);
      },
      [](GameObject& o) { return LerpFunctions::moveXByTime(&o, 5, kLong, 0); },
      [](GameObject& o) {
        return LerpFunctions::scaleByTime(&o, {2, 2, 2}, kLong, 0);
      },
      [](GameObject& o) {
        return LerpFunctions::rotateByTime(&o, {-90, 45, 180}, kLong, 0);
      },
      [](GameObject& o) {
        return LerpFunctions::Move_Routine(&o, {5, 5, 5}, kLong);
      },
      [](GameObject& o) {
        return LerpFunctions::Move_RoutineNotLocal(&o, {5, 5, 5}, kLong);
      },
      [](GameObject& o) {
        return LerpFunctions::smoothMoveByTime(&o, {5, 5, 5}, kLong);
      },
      [](GameObject& o) {
        return LerpFunctions::smoothMove(&o, {5, 5, 5}, 1e-7f, -1);
      },
      [](GameObject& o) { return LerpFunctions::smoothAudioFloat(&o.AddComponent<sb::AudioSource>(), 0, kLong); },
      [](GameObject& o) { return LerpFunctions::smoothFloat(0, 1, kLong); },
      [](GameObject& o) { return LerpFunctions::smoothFillAmount(&Image(o, 1, 0), 1, kLong); },
      [](GameObject& o) { return LerpFunctions::alphaToOne(&Image(o, 0), kLong); },
      [](GameObject& o) { return LerpFunctions::fromAlphaToAlpha(&Image(o, 1), 0, 0.5f, kLong); },
      [](GameObject& o) { return LerpFunctions::alphaToZeroRaw(&o.AddComponent<sb::RawImage>(), 0.1f, 0.1f); },
      [](GameObject& o) { return LerpFunctions::alphaToZeroText(&o.AddComponent<sb::Text>(), kLong); },
      [](GameObject& o) { return LerpFunctions::Activate(&o, kLong); },  // waits: costs the runner a test
  };
}

struct Scene {
  sb::World world;
  Starter& starter = world.CreateObject("starter").AddComponent<Starter>();
  GameObject& holder = world.CreateObject("holder");
  std::vector<GameObject*> targets;

  explicit Scene(int count) {
    holder.transform().SetLocalPosition({1, 2, 3});  // world positions go through a parent
    for (int i = 0; i < count; ++i) targets.push_back(&world.CreateObject("target", &holder));
    world.Tick(kFrame);
  }
  void WarmUp() {
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);  // starts, capacities
  }
};

void BM_MixedTweens(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  std::vector<Kind> kinds = Kinds();
  for (std::size_t i = 0; i < scene.targets.size(); ++i)
    scene.starter.StartTask(kinds[i % kinds.size()](*scene.targets[i]));
  scene.WarmUp();
  uint64_t before = sb::bench::AllocationCount();
  for (auto _ : state) scene.world.Tick(kFrame);
  state.counters["allocs_per_frame"] = double(sb::bench::AllocationCount() - before) / double(state.iterations());
  state.counters["live_tasks"] = double(scene.world.liveTaskCount());
}
BENCHMARK(BM_MixedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Counting texts end after about 185 frames from 0 to two billion, so they are restarted (untimed,
// and their starting allocations left out) every 150 frames, before any of them ends.
void BM_CountingTexts(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  std::vector<sb::TaskHandle> handles(scene.targets.size());
  for (GameObject* o : scene.targets) o->AddComponent<sb::Text>();
  auto restart = [&] {
    for (std::size_t i = 0; i < handles.size(); ++i) {
      scene.starter.StopTask(handles[i]);
      handles[i] = scene.starter.StartTask(LerpFunctions::smoothNumberChange(scene.targets[i], 0, 2000000000, 0));
    }
  };
  restart();
  scene.WarmUp();
  uint64_t allocations = 0;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 150 == 0) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    uint64_t before = sb::bench::AllocationCount();
    scene.world.Tick(kFrame);
    allocations += sb::bench::AllocationCount() - before;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["live_tasks"] = double(scene.world.liveTaskCount());
}
BENCHMARK(BM_CountingTexts)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same world with no tweens: what the frame costs without them.
void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(0);
  for (auto _ : state) scene.world.Tick(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
