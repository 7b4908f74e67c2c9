// One physics step of a busy course: a column of static triggers (the sweets), the kinematic knife
// climbing through them at 10 units/s (placed back at the bottom at the top), and dynamic debris
// boxes. "rain": the debris are thrown, fall, hit the ground and each other, and are thrown again
// after their 1 to 1.4 s of life, as the sliced pieces are. "heap": the same boxes dropped into one
// dense heap that stays, the worst case. Time and heap allocations per step once warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kTriggerSpacing = 0.5f;

// What a sweet does with an entry: count it.
class Slice : public sb::Component {
  SB_COMPONENT(Slice)
 public:
  int cuts = 0;
  void OnTriggerEnter(sb::Collider&) override { ++cuts; }
};

class Knife : public sb::Component {
  SB_COMPONENT(Knife)
 public:
  float top = 0;
  void FixedUpdate() override {
    sb::Vec3 p = transform().position() + sb::Vec3(0, 10 * kStep, 0);
    if (p.y > top) p.y = 0.5f;  // a placement: not swept
    transform().SetPosition(p);
  }
};

// A sliced piece: thrown from above the course, and thrown again when its life is over.
class Crumb : public sb::Component {
  SB_COMPONENT(Crumb)
 public:
  bool recycle = true;
  float dies = 0;
  void Start() override { Throw(); }
  void FixedUpdate() override {
    if (recycle && world().time() >= dies) Throw();
  }
  void Throw() {
    sb::Random& r = world().random();
    transform().SetPosition({r.Range(-2.f, 2.f), r.Range(4.f, 8.f), r.Range(-2.f, 2.f)});
    auto* body = gameObject().GetComponent<sb::Rigidbody>();
    body->velocity = {r.Range(-2.f, 2.f), r.Range(0.f, 3.f), r.Range(-2.f, 2.f)};
    body->angularVelocity = r.InsideUnitSphere() * 5.f;
    dies = world().time() + r.Range(1.f, 1.4f);
  }
};

sb::GameObject& AddBox(sb::World& world, const char* name, sb::Vec3 at, sb::Vec3 size, bool trigger) {
  sb::GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(at);
  auto& box = o.AddComponent<sb::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return o;
}

void BuildCourse(sb::World& world, int triggers, int debris, bool heap) {
  AddBox(world, "Ground", {0, -0.5f, 0}, {30, 1, 30}, false);
  for (int i = 0; i < triggers; ++i)
    AddBox(world, "Slice", {0, 1 + i * kTriggerSpacing, 0}, {2, 0.1f, 1}, true).AddComponent<Slice>();
  sb::GameObject& knife = AddBox(world, "Knife", {0, 0.5f, 0}, {0.2f, 0.3f, 0.6f}, false);
  knife.AddComponent<sb::Rigidbody>().isKinematic = true;
  knife.AddComponent<Knife>().top = 1 + triggers * kTriggerSpacing;
  sb::Random& r = world.random();
  for (int i = 0; i < debris; ++i) {
    sb::GameObject& d = AddBox(world, "Crumb", {r.Range(-3.f, 3.f), r.Range(1.f, 10.f), r.Range(-3.f, 3.f)},
                               {0.3f, 0.2f, 0.25f}, false);
    d.AddComponent<sb::Rigidbody>().mass = 0.2f;
    if (!heap) d.AddComponent<Crumb>();
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  sb::World world;
  const int triggers = int(state.range(0)), debris = int(state.range(1));
  BuildCourse(world, triggers, debris, state.range(2) != 0);
  // Warm up: the debris settle into their pattern and the knife passes the whole column twice, so
  // every pool and array has grown.
  int warm = 2 * int(triggers * kTriggerSpacing / (10 * kStep)) + 250;
  for (int i = 0; i < warm; ++i) world.Tick(kStep);
  uint64_t before = sb::bench::AllocationCount();
  for (auto _ : state) world.Tick(kStep);
  state.counters["allocs_per_step"] = double(sb::bench::AllocationCount() - before) / double(state.iterations());
  state.counters["pairs"] = double(sb::PhysicsWorld::In(world).contactPairCount());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"triggers", "debris", "heap"})
    ->Args({300, 200, 0})
    ->Args({300, 200, 1})
    ->Args({300, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// A row of N static triggers, as a course lays them out, all registered before one step: the
// time of the steps that bring them in (Bullet files them into its static tree two steps after
// they arrive, so three steps are timed). Creating the objects is not timed.
void BM_AddStaticColliders(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<sb::World>();
    for (int i = 0; i < count; ++i) AddBox(*world, "Slice", {float(i), 0, 0}, {0.1f, 1, 1}, true);
    state.ResumeTiming();
    for (int i = 0; i < 3; ++i) world->Tick(kStep);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddStaticColliders)
    ->ArgName("colliders")
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// A step of a course where nothing moves: its cost should not grow with the standing colliders.
void BM_StandingStaticColliders(benchmark::State& state) {
  sb::World world;
  for (int i = 0; i < int(state.range(0)); ++i) AddBox(world, "Slice", {float(i), 0, 0}, {0.1f, 1, 1}, true);
  for (int i = 0; i < 10; ++i) world.Tick(kStep);
  uint64_t before = sb::bench::AllocationCount();
  for (auto _ : state) world.Tick(kStep);
  state.counters["allocs_per_step"] = double(sb::bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_StandingStaticColliders)
    ->ArgName("colliders")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
