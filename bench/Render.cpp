// A busy frame offscreen at 540 x 960: 1,500 visible objects over 20 mesh/material pairs and 500
// particles. Goals: at most 25 draw calls and at least 60 frames per second on llvmpipe.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace sb {
namespace {

constexpr int kObjects = 1500;
constexpr int kColumns = 30;  // 30 x 50 objects fill the portrait view
constexpr float kFrame = 1.f / 60.f;
const char* const kMeshes[] = {"box", "rounded_box", "sphere", "cylinder", "capsule"};

std::string MaterialName(int i) { return fmt::format("M{}", i); }

void BuildScene(World& world) {
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({0.f, 0.f, -33.f});
  cam.AddComponent<Camera>().fieldOfView = 60.f;
  world.CreateObject("Light").transform().SetEulerAngles({50.f, -30.f, 0.f});
  world.Find("Light")->AddComponent<Light>();
  MaterialLibrary& materials = MaterialLibrary::Of(world);
  for (int m = 0; m < 4; ++m) materials.Add({MaterialName(m), {0.2f + 0.2f * m, 0.5f, 0.8f - 0.2f * m, 1.f}});
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = world.CreateObject("Piece");
    int column = i % kColumns, row = i / kColumns;
    o.transform().SetPosition({(column - kColumns * 0.5f + 0.5f) * 0.62f, (row - 25 + 0.5f) * 0.62f, 0.f});
    o.transform().SetEulerAngles({float(i % 7) * 13.f, float(i % 11) * 17.f, 0.f});
    o.transform().SetLocalScale(Vec3(0.5f));
    auto& r = o.AddComponent<MeshRenderer>();
    int pair = i % 20;
    r.SetMesh(kMeshes[pair % 5]);
    r.SetSharedMaterial(materials.Find(MaterialName(pair / 5)));
  }
  GameObject& fx = world.CreateObject("Sparks");
  fx.SetActive(false);
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.maxParticles = 500;
  ps.looping = true;
  ps.rateOverTime = 1000.f;  // more than the capacity holds: 500 alive all the time
  ps.startLifetime = 2.f;
  ps.startSpeed = {1.f, 4.f};
  ps.spread = 180.f;
  ps.gravityModifier = 0.3f;
  fx.SetActive(true);
}

void ReportFrame(benchmark::State& state, Renderer& renderer, uint64_t allocationsBefore) {
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().meshInstances;
  state.counters["particles"] = renderer.stats().particles;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] =
      double(bench::AllocationCount() - allocationsBefore) / double(std::max<int64_t>(state.iterations(), 1));
}

// Tick, gather and draw, waiting for the picture to be finished.
void BM_RenderFrameOffscreen(benchmark::State& state) {
  std::string error;
  auto context = EglContext::Create(error);
  auto device = context ? GlRenderDevice::Create(*context, {{540, 960}}, error) : nullptr;
  if (!device) return state.SkipWithError(error.c_str());
  World world;
  BuildScene(world);
  Renderer renderer(*device);
  // Warm up: particles at capacity, buffers grown, the driver's shader variants compiled.
  for (int i = 0; i < 130; ++i) world.Tick(kFrame);
  for (int i = 0; i < 10; ++i) {
    renderer.Render(world);
    device->Finish();
  }
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    world.Tick(kFrame);
    renderer.Render(world);
    device->Finish();
  }
  ReportFrame(state, renderer, before);
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: walking the world, culling, sorting and batching.
void BM_GatherFrame(benchmark::State& state) {
  NullRenderDevice device({540, 960});
  World world;
  BuildScene(world);
  Renderer renderer(device);
  for (int i = 0; i < 130; ++i) world.Tick(kFrame);
  renderer.Render(world);
  uint64_t before = bench::AllocationCount();
  for (auto _ : state) renderer.Render(world);
  ReportFrame(state, renderer, before);
}
BENCHMARK(BM_GatherFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
