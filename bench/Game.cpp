// The game's own scene at 540 x 960 on the offscreen renderer, mid-run: the knife holding its blade
// down through the course with sweets, walls, crumbs and the HUD. One iteration is one frame of
// the game (tick at 35 frames a second, draw, wait for the picture). Goal: at least 35 fps on
// llvmpipe.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameClasses.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/ScriptedInput.h"
#include "platform/ui/UiAssets.h"

namespace {

using namespace sb;

const std::string kAssets = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
constexpr float kFrame = 1.f / 35.f;

void BM_GameFrameMidRun(benchmark::State& state) {
  std::string error;
  auto context = EglContext::Create(error);
  auto device = context ? GlRenderDevice::Create(*context, {{540, 960}}, error) : nullptr;
  if (!device) return state.SkipWithError(error.c_str());
  std::filesystem::path data = std::filesystem::temp_directory_path() / "sugarblade-bench-game";
  RegisterGameClasses();
  World world;
  world.Provide<PrefStore>(std::make_unique<MemoryPrefStore>());
  AudioService::Install(world, AudioDevice::Open("null"), {kAssets, SB_BENCH_GENERATED_ASSET_DIR});
  ProvideSdkServices(world, {data.string(), AdFill::NoFill, true});
  UiAssets::Of(world).SetSearchRoots({kAssets, SB_BENCH_GENERATED_ASSET_DIR});
  Input& input = Input::Of(world);
  input.SetScreenSize(device->size());
  // Start a run, then hold the blade down for good.
  world.Provide<ScriptedInput>(std::make_unique<ScriptedInput>(
      ParseInputScript("1.0 click Canvas/PlayingZone\n1.5 down Canvas/PlayingZone\n", "bench"), input));
  Scene::Load(world, kAssets + "/scene.json");
  Renderer renderer(*device);
  renderer.AddBackgroundPass(
      [&](World& w, Batch2D& batch) { DrawCanvases(w, batch, device->size(), CanvasLayer::Background); });
  renderer.AddOverlayPass([&](World& w, Batch2D& batch) { DrawCanvases(w, batch, device->size()); });
  // Ten seconds into the run: walls and sweets on screen, the blade cutting.
  for (int i = 0; i < 35 * 10; ++i) world.Tick(kFrame);
  for (auto _ : state) {
    world.Tick(kFrame);
    renderer.Render(world);
    device->Finish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().meshInstances;
  state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(BM_GameFrameMidRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
