// What a frame of the busiest scene costs to draw at a phone's two common sizes, side by side with
// a yardstick: level 50 with the blade held down, ten seconds into the run, offscreen. One
// iteration is one frame of the game (tick at 35 frames a second, draw, wait for the picture).
// - BM_GameFrame/W/H/budget: the game's frame; budget 0 draws the 3D scene at the full size, the
//   default bounds it to 540 x 960's worth of pixels.
// - BM_FullScreenPass/W/H: one plain full-screen 2D pass, the least any frame costs at that size.
// - BM_FirstMinute/W/H: load, then the first minute frame by frame: the first frame and the worst
//   of the others against their median (hitches).
// - BM_BareWindow/W/H: the yardstick of a window's figures: a window and its context drawing one
//   full-screen triangle a frame, at the game's rate, for a second; it prints when its first frame
//   was on screen, which bench/drawing compares with the game's log.
// Goal: the game's frame at 1080 x 1920 costs at most 1.3x its frame at 540 x 960. bench/drawing
// runs this with the window figures (memory, first frame) in one go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameClasses.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlWindow.h"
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
constexpr long kDefaultBudget = -1;

// These build against older renderers too (no pixel budget, no stepwise warm-up), to compare before and after.
template <class Def>
void SetBudget(Def& def, long budget) {
  if constexpr (requires { def.scenePixelBudget; })
    if (budget != kDefaultBudget) def.scenePixelBudget = budget;
}
template <class Device>
void BeginOverlay(Device& device) {
  if constexpr (requires { device.BeginOverlay(); }) device.BeginOverlay();
}

// A renderer that warms up all at once only does so before the first frame.
template <class R>
constexpr bool kStepwiseWarmUp = requires(R r, World& w) {
  r.WarmUp(w);
};

template <class R>
bool WarmUp(R& renderer, World& world) {
  if constexpr (kStepwiseWarmUp<R>) return renderer.WarmUp(world);
  return false;
}

GlRenderDeviceDef DeviceDef(const benchmark::State& state) {
  GlRenderDeviceDef def;
  def.size = {int(state.range(0)), int(state.range(1))};
  SetBudget(def, long(state.range(2)));
  return def;
}

// The game's scene at level 50, a tap starting the run and the blade held down from 1.5 s on, with
// the renderer the app sets up: atlases packed ahead, and the driver's variants made before the
// first frame (offscreen) or, as a window does, a step between frames once the first is drawn.
struct Game {
  explicit Game(GlRenderDevice& gl, bool warmUpAhead = true) : device(gl), renderer(gl) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "sugarblade-bench-drawing";
    RegisterGameClasses();
    world.Provide<PrefStore>(std::make_unique<MemoryPrefStore>());
    AudioService::Install(world, AudioDevice::Open("null"), {kAssets, SB_BENCH_GENERATED_ASSET_DIR});
    ProvideSdkServices(world, {data.string(), AdFill::NoFill, true});
    UiAssets::Of(world).SetSearchRoots({kAssets, SB_BENCH_GENERATED_ASSET_DIR});
    Input& input = Input::Of(world);
    input.SetScreenSize(gl.size());
    world.Provide<ScriptedInput>(std::make_unique<ScriptedInput>(
        ParseInputScript("1.0 click Canvas/PlayingZone\n1.5 down Canvas/PlayingZone\n", "bench"), input));
    Scene::Load(world, kAssets + "/scene.json");
    world.Get<PrefStore>()->SetInt("Level", 50);
    renderer.AddBackgroundPass(
        [this](World& w, Batch2D& batch) { DrawCanvases(w, batch, this->device.size(), CanvasLayer::Background); });
    renderer.AddOverlayPass([this](World& w, Batch2D& batch) { DrawCanvases(w, batch, this->device.size()); });
    PrepareTextAtlases(world, gl.size());
    if (warmUpAhead || !kStepwiseWarmUp<Renderer>)
      renderer.Prepare(world);
    else
      warming = true;
  }
  void Frame() {
    world.Tick(kFrame);
    renderer.Render(world);
    device.Finish();
  }
  void WarmUpStep() {
    if (warming) warming = WarmUp(renderer, world);
    device.Finish();
  }

  GlRenderDevice& device;
  World world;
  Renderer renderer;
  bool warming = false;
};

void BM_GameFrame(benchmark::State& state) {
  std::string error;
  auto context = EglContext::Create(error);
  auto device = context ? GlRenderDevice::Create(*context, DeviceDef(state), error) : nullptr;
  if (!device) return state.SkipWithError(error.c_str());
  Game game(*device);
  World& world = game.world;
  Renderer& renderer = game.renderer;
  for (int i = 0; i < 35 * 10; ++i) world.Tick(kFrame);
  for (int i = 0; i < 5; ++i) renderer.Render(world);  // the driver's own first-use work
  device->Finish();
  for (auto _ : state) {
    world.Tick(kFrame);
    renderer.Render(world);
    device->Finish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}

// The first minute from the scene's load: the menu, the run, the crash and its screen, every frame
// drawn. Hitches show as frames far above the median; the first frame as its own figure. As in a
// window, the warm-up runs a step after each frame once the first is drawn, in the time a frame
// sleeps: its steps are timed apart, and with their frame must fit the game's frame period. Each
// figure in wall time and in the process's CPU time (all of the rasterizer's threads), which a
// busy machine disturbs less: a frame's own work (a shader compiled, an atlas made) shows in both.
struct FrameTimes {
  std::vector<double> wall, cpu;
};

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Report(benchmark::State& state, const char* unit, std::vector<double> ms) {
  std::string name(unit);
  state.counters["first_" + name] = ms.front();
  std::vector<double> rest(ms.begin() + 1, ms.end());
  double worst = *std::max_element(rest.begin(), rest.end());
  std::nth_element(rest.begin(), rest.begin() + long(rest.size() / 2), rest.end());
  double median = rest[rest.size() / 2];
  state.counters["median_" + name] = median;
  state.counters["worst_" + name] = worst;
  state.counters["worst_over_median_" + name] = worst / median;
}

void BM_FirstMinute(benchmark::State& state) {
  std::string error;
  auto context = EglContext::Create(error);
  auto device = context ? GlRenderDevice::Create(*context, DeviceDef(state), error) : nullptr;
  if (!device) return state.SkipWithError(error.c_str());
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
  FrameTimes times;
  double worstWithWarmUp = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    double cpu = ProcessCpuMs();
    Game game(*device, false);
    times = {};
    for (int i = 0; i < 35 * 60; ++i) {
      game.Frame();
      times.wall.push_back(since(start));
      times.cpu.push_back(ProcessCpuMs() - cpu);
      start = Clock::now();
      game.WarmUpStep();
      if (i > 0) worstWithWarmUp = std::max(worstWithWarmUp, times.wall.back() + since(start));
      start = Clock::now();
      cpu = ProcessCpuMs();
    }
  }
  Report(state, "ms", times.wall);  // the first frame's figure counts the load
  Report(state, "cpu_ms", times.cpu);
  state.counters["worst_with_warm_up_ms"] = worstWithWarmUp;  // within 1000 / 35 ms, no frame is late
}

void BM_FullScreenPass(benchmark::State& state) {
  std::string error;
  auto context = EglContext::Create(error);
  auto device = context ? GlRenderDevice::Create(*context, DeviceDef(state), error) : nullptr;
  if (!device) return state.SkipWithError(error.c_str());
  PixelSize size = device->size();
  Batch2D batch;
  batch.AddQuad(Quad2D::FromRect({0.f, 0.f}, {float(size.width), float(size.height)}), {0.9f, 0.5f, 0.6f, 1.f});
  auto draw = [&] {
    device->BeginFrame({});
    BeginOverlay(*device);
    device->Draw2D(batch);
    device->EndFrame();
    device->Finish();
  };
  for (int i = 0; i < 5; ++i) draw();
  for (auto _ : state) draw();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

unsigned TriangleProgram() {
  auto shader = [](GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
  };
  GLuint program = glCreateProgram();
  glAttachShader(program, shader(GL_VERTEX_SHADER,
                                 "#version 330 core\nvoid main() { vec2 p = vec2(float((gl_VertexID "
                                 "<< 1) & 2), float(gl_VertexID & 2)); gl_Position = vec4(p * 2.0 - "
                                 "1.0, 0.0, 1.0); }"));
  glAttachShader(program, shader(GL_FRAGMENT_SHADER,
                                 "#version 330 core\nout vec4 c; void main() { c = vec4(0.9, 0.5, 0.6, 1.0); }"));
  glLinkProgram(program);
  return program;
}

void BM_BareWindow(benchmark::State& state) {
  std::string error;
  WindowDef def;
  def.width = int(state.range(0));
  def.height = int(state.range(1));
  auto window = SdlWindow::Create(def, error);
  if (!window) return state.SkipWithError(error.c_str());
  GLuint program = TriangleProgram(), array = 0;
  glGenVertexArrays(1, &array);
  NullRenderDevice nothing;  // nothing to copy: the triangle is drawn straight into the window
  auto period = std::chrono::microseconds(1000000 / 35);
  for (auto _ : state) {
    for (int frame = 0; frame < 35; ++frame) {
      auto next = std::chrono::steady_clock::now() + period;
      WindowEvent event;
      while (window->PollEvent(event)) {
      }
      PixelSize size = window->drawableSize();
      glViewport(0, 0, size.width, size.height);
      glClear(GL_COLOR_BUFFER_BIT);
      glUseProgram(program);
      glBindVertexArray(array);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      window->Present(nothing);
      if (frame == 0) {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first frame on screen at %.3f\n", std::chrono::duration<double>(since).count());
      }
      std::this_thread::sleep_until(next);
    }
  }
}

// Both sizes; for the game's frame also with the scene at the full size, for comparison.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({540, 960, kDefaultBudget})->Args({1080, 1920, kDefaultBudget})->ArgNames({"w", "h", "budget"});
}
void SizesAndBudgets(benchmark::internal::Benchmark* b) { Sizes(b->Args({540, 960, 0})->Args({1080, 1920, 0})); }

// Wall time, and the CPU time of the whole process: a software rasterizer's threads do the drawing,
// and their CPU time holds steady on a busy machine where the wall time does not.
BENCHMARK(BM_FullScreenPass)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_GameFrame)
    ->Apply(SizesAndBudgets)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);
BENCHMARK(BM_FirstMinute)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareWindow)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
