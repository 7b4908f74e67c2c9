// A menu-sized canvas: a full-screen gradient, 24 images (two radial rings), 12 texts and 8
// buttons over a play area. Goals: the canvas gathered into the 2D batch in under 0.2 ms with no
// heap allocation once warm; a tap routed in under 20 us; a glyph atlas baked in under 50 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiImage.h"

namespace sb {
namespace {

// Times three UI paths: gathering a built canvas into a Batch2D, delivering a press and release,
// and loading a font with one atlas. The first two share BuildMenu, which hangs its items under
// one Canvas through Item; the third needs no world. Building the menu stays outside the timed
// loops, and the drawing benchmark also makes one untimed draw so that its allocation count starts
// from a warm state.
constexpr PixelSize kScreen{540, 960};

GameObject& Item(World& world, GameObject& parent, std::string name, Vec2 at, Vec2 size) {
  GameObject& o = world.CreateObject(std::move(name), &parent);
  o.transform().SetLocalPosition(Vec3(at, 0.f));
  o.AddComponent<RectTransform>().size = size;
  return o;
}

void BuildMenu(World& world) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto gradient = Texture::Create({1, 2});
  gradient->SetPixel(0, 0, {0.9f, 0.3f, 0.4f, 1.f});
  gradient->SetPixel(0, 1, {0.3f, 0.2f, 0.8f, 1.f});
  Item(world, canvas, "Background", {0, 0}, {1080, 1920}).AddComponent<RawImage>().texture = gradient;
  Item(world, canvas, "PlayingZone", {0, 0}, {1080, 1920}).AddComponent<PointerArea>();
  for (int i = 0; i < 24; ++i) {
    // Four to a row, 250 apart: i = 5 gives column 1, row 1 and so position (-125, -350). At 200
    // wide, neighbours keep a gap of 50.
    int column = i % 4, row = i / 4;
    auto& image =
        Item(world, canvas, fmt::format("Image{}", i), {float(column) * 250 - 375, float(row) * 250 - 600}, {200, 200})
            .AddComponent<UiImage>();
    if (i < 2) image.imageType = ImageType::Filled, image.fillAmount = 0.4f;
    if (i < 8) image.gameObject().AddComponent<Button>();
  }
  for (int i = 0; i < 12; ++i) {
    auto& text =
        Item(world, canvas, fmt::format("Text{}", i), {0, float(i) * 140 - 800}, {900, 120}).AddComponent<Text>();
    text.text = fmt::format("LEVEL {}", i * 7 + 3);
    // Sizes run from 40 to 128 in steps of 8, so no two texts share a font size.
    text.fontSize = float(40 + i * 8);
  }
}

void BM_DrawMenuCanvas(benchmark::State& state) {
  World world;
  BuildMenu(world);
  Batch2D batch;
  DrawCanvases(world, batch, kScreen);  // bakes the atlases and sizes the scratch
  // Read after the warming draw, so what the setup allocated is left out of the figure per frame.
  uint64_t allocations = bench::AllocationCount();
  for (auto _ : state) {
    batch.Clear();
    DrawCanvases(world, batch, kScreen);
    benchmark::DoNotOptimize(batch.vertices().data());
  }
  state.counters["vertices"] = double(batch.vertices().size());
  state.counters["texture_runs"] = double(batch.runs().size());
  state.counters["allocs_per_frame"] =
      double(bench::AllocationCount() - allocations) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DrawMenuCanvas)->Unit(benchmark::kMicrosecond);

void BM_RouteTap(benchmark::State& state) {
  World world;
  BuildMenu(world);
  Input& input = Input::Of(world);
  for (auto _ : state) {
    input.PushPointer(PointerPhase::Down, 0, Vec2(270, 480));
    // The release is queued before delivery, so each iteration routes a whole tap and leaves no
    // pointer held down for the next.
    input.PushPointer(PointerPhase::Up, 0, Vec2(270, 480));
    input.DeliverEvents(world);
  }
}
BENCHMARK(BM_RouteTap)->Unit(benchmark::kMicrosecond);

void BM_BakeGlyphAtlas(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    // Loaded afresh in every iteration, so no atlas kept by an earlier Font can stand in for the
    // bake. The load is therefore part of the measured time.
    auto font = Font::Load(UiAssets::DefaultFontPath(), error);
    if (!font) return state.SkipWithError(error.c_str());
    const GlyphAtlas& atlas = font->AtlasFor(float(state.range(0)));
    state.counters["atlas_side"] = atlas.texture()->width();
    state.counters["atlas_height"] = atlas.texture()->height();
  }
}
BENCHMARK(BM_BakeGlyphAtlas)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
