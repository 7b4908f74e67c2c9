// One extension of the course (CreateEnemies) for each kind of segment, with the authored course
// templates (assets/scene/course.json): time and heap allocations per call. The course is cleared
// and the pools emptied between calls, outside the timing, so every call builds on the same top.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "app/GameClasses.h"
#include "course/ChocoPlatformManager.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "run/ControllerScript.h"

namespace {

using namespace sb;

const std::string kAssets = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();

template <class P>
void AddPool(World& world, const char* name, const char* part) {
  GameObject& o = world.CreateObject(name);
  o.SetActive(false);  // the template is set before the pool wakes and fills
  auto& pool = o.AddComponent<P>();
  if constexpr (std::is_same_v<P, TablePoolManager>)
    pool.tablePart = world.FindTemplate(part)->ref();
  else
    pool.chocoParts = world.FindTemplate(part)->ref();
  o.SetActive(true);
}

// The course's scene part, its three pools and a controller wired to its templates.
ControllerScript& MakeCourse(World& world) {
  RegisterGameClasses();
  world.Provide<Analytics>(std::make_unique<RecordingAnalytics>());
  Scene::Load(world, kAssets + "/scene/course.json");
  AddPool<ChocoPlatformManager>(world, "PlatformPool", "ChocoPlatform");
  AddPool<SlicesPoolManager>(world, "SlicesPool", "SlicePiece");
  AddPool<TablePoolManager>(world, "TablePool", "GroundTile");
  auto& c = world.CreateObject("Controller").AddComponent<ControllerScript>();
  auto t = [&](const char* name) { return world.FindTemplate(name)->ref(); };
  c.vibroObject = t("VibroMarker"), c.cutterTemplate = t("Cutter"), c.chocoSliceObject = t("ChocoSlice");
  c.nutTemplate = t("Nut"), c.marmeladPlatformTemplate = t("MarmeladPlatform"), c.wallTemplate = t("Wall");
  c.waffleTemplate = t("WafflePiece"), c.kinderTemplate = t("KinderPiece"), c.chupaTemplate = t("ChupaPiece");
  c.oreoTemplate = t("OreoPiece"), c.lollipopTemplate = t("LollipopPiece");
  c.groundContainer = world.Find("GroundContainer")->ref();
  Color brown{0.4f, 0.2f, 0.1f, 1};
  c.ChocoColorsHandler = c.MarmColorsHandler = c.ChupaColorsHandler = c.nutColor = {brown, brown, brown};
  world.Tick(1.f / 35.f);  // the controller's first frame
  c.knife = world.CreateObject("Knife").ref();
  c.course.creator = world.Instantiate(*world.FindTemplate("Creator")).ref();
  return c;
}

// The top of the course the next segment goes on: a bar of 4 × 6 at y 10.
void ResetTop(ControllerScript& c, World& world) {
  for (auto& o : c.course.objectList) world.Destroy(o);
  c.course.objectList.clear();
  ChocoPlatformManager::EraseEverything();
  SlicesPoolManager::EraseEverything();
  TablePoolManager::EraseEverything();
  c.course.groundTopY = -100;
  world.Tick(1.f / 35.f);  // the destructions take effect
  GameObject& top = world.CreateObject("Choco");
  top.transform().SetPosition({0, 10, 1.7f});
  world.CreateObject("Platform", &top).transform().SetLocalScale({4, 6, 0.5f});
  c.course.objectList.push_back(top.ref());
}

// kind: 0 Wall, 1 Choco, 2 Waffle, 3 Kinder, 4 Chupa, 5 Marmelad, 6 Oreo, 7 Lollipop.
void BM_CreateEnemies(benchmark::State& state) {
  World world;
  ControllerScript& c = MakeCourse(world);
  const int kind = int(state.range(0));
  float Level::*chances[] = {nullptr,
                             &Level::chanceOfChoco,
                             &Level::chanceOfWaffle,
                             &Level::chanceOfKinder,
                             &Level::chanceOfChupa,
                             &Level::chanceOfMarmelad,
                             &Level::chanceOfOreo,
                             &Level::chanceOfLollipop};
  c.isGame = true;
  c.l = Level{};
  if (kind > 0) c.l.*chances[kind] = 1;
  c.course.wallBwChance = kind == 0 ? 1.f : 0.f;
  uint64_t allocations = 0;
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetTop(c, world);
    c.course.isWallSpawned = kind != 0;
    std::size_t before = world.objectCount();
    uint64_t start = bench::AllocationCount();
    state.ResumeTiming();
    c.CreateEnemies();
    allocations += bench::AllocationCount() - start;
    objects += world.objectCount() - before;
  }
  state.counters["allocs_per_call"] = double(allocations) / double(state.iterations());
  state.counters["objects_per_call"] = double(objects) / double(state.iterations());
}
BENCHMARK(BM_CreateEnemies)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
