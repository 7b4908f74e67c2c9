#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// About 0.0286 s, longer than a physics step of 0.02 s, so a frame at normal speed holds one or
// two steps.
constexpr float kFrame = 1.f / 35.f;

struct WorldTest : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  World world;
};

TEST_F(WorldTest, DestroyedObjectStaysAmongChildrenUntilFrameEnds) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  Ref<GameObject> ref = child.ref();
  std::size_t before = world.objectCount();
  world.Destroy(child);
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(world.objectCount(), before);
  EXPECT_TRUE(ref);
  world.Tick(kFrame);
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_EQ(world.objectCount(), before - 1);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, DestroyTakesChildrenAlongAndCallsOnDestroy) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  child.AddComponent<Recorder>().label = "c";
  Ref<GameObject> childRef = child.ref();
  world.Destroy(parent);
  world.Tick(kFrame);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Journal().back(), "c.OnDestroy");
}

TEST_F(WorldTest, InstantiateRemapsReferencesInsideTheCopy) {
  // Objects below the templates root are inactive, so their components do not wake and they can
  // serve as patterns for copies.
  GameObject& tmpl = world.CreateObject("tmpl", &world.templates());
  GameObject& inner = world.CreateObject("inner", &tmpl);
  GameObject& outside = world.CreateObject("outside");
  auto& a = tmpl.AddComponent<Recorder>();
  a.target = inner.ref();
  auto& b = inner.AddComponent<Recorder>();
  b.target = outside.ref();
  b.number = 7;

  GameObject& copy = world.Instantiate(tmpl);
  EXPECT_EQ(copy.parent(), nullptr);
  auto* ca = copy.GetComponent<Recorder>();
  auto* cb = copy.GetChild(0)->GetComponent<Recorder>();
  // A reference to an object inside the copied tree moves to the matching copy. One that leads
  // outside the tree keeps its target.
  EXPECT_EQ(ca->target.get(), copy.GetChild(0));
  EXPECT_EQ(cb->target.get(), &outside);
  EXPECT_EQ(cb->number, 7);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(tmpl.activeInHierarchy());
}

TEST_F(WorldTest, InstantiateKeepsActiveFlagsAndWakesOnlyActiveObjects) {
  GameObject& tmpl = world.CreateObject("tmpl", &world.templates());
  tmpl.AddComponent<Recorder>().label = "root";
  GameObject& off = world.CreateObject("off", &tmpl);
  off.SetActive(false);
  off.AddComponent<Recorder>().label = "off";
  EXPECT_TRUE(Journal().empty());
  GameObject& copy = world.Instantiate(tmpl);
  EXPECT_EQ(Journal(), std::vector<std::string>{"root.Awake"});
  EXPECT_FALSE(copy.GetChild(0)->activeSelf());
  // The inactive child was copied without waking. Its Awake comes with its first activation.
  copy.GetChild(0)->SetActive(true);
  EXPECT_EQ(Journal().back(), "off.Awake");
}

TEST_F(WorldTest, ExecutionOrderByClassThenCreationForStartAndUpdate) {
  world.CreateObject("a").AddComponent<Late>();
  world.CreateObject("b").AddComponent<Early>();
  world.CreateObject("c").AddComponent<Recorder>().label = "x";
  world.Tick(kFrame);
  // The first entry says r because Recorder woke before its label was set. After that come the
  // starts of the whole world, then the updates, both sorted by class order and not by creation,
  // which was Late, Early, Recorder.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "Early.Start", "x.Start", "Late.Start", "Early.Update",
                                                 "x.Update", "Late.Update"}));
}

TEST_F(WorldTest, AwakeAtCreationStartBeforeFirstUpdate) {
  auto& r = world.CreateObject("a").AddComponent<Recorder>();
  r.label = "a";
  world.Tick(kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "a.Start", "a.Update"}));  // label set after Awake
}

TEST_F(WorldTest, DelayedCallsRunInDueOrderTiesInSchedulingOrderEvenWhenInactive) {
  GameObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  r.label = "r";
  world.Tick(kFrame);
  Journal().clear();
  r.Invoke("Pong", 0.1f);
  r.Invoke("Ping", 0.05f);
  r.Invoke("Pong", 0.05f);
  o.SetActive(false);
  // Six frames make about 0.171 s. The two calls due at 0.05 s run in the second frame in the
  // order they were scheduled, and the one due at 0.1 s runs in the fourth, although it was
  // scheduled first.
  for (int i = 0; i < 6; ++i) world.Tick(kFrame);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Ping", "r.Pong", "r.Pong"}));
}

TEST_F(WorldTest, DelayedCallsDieWithTheirObject) {
  GameObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  r.Invoke("Ping", 0.01f);
  // The call would be due in the very next frame, where delayed calls run before destruction. It
  // must not run even then, so Destroy has to silence it at once.
  world.Destroy(o);
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Ping"), 0);
}

// A screen's component: its delayed calls and tasks keep real time in a slowed world.
class ScreenPart : public Component {
  SB_COMPONENT(ScreenPart)
 public:
  static void Reflect(ClassBuilder<ScreenPart>& c) { c.RealTime().Method("Ping", &ScreenPart::Ping); }
  void Ping() { Journal().push_back("screen.Ping"); }
};

class FixedCounter : public Component {
  SB_COMPONENT(FixedCounter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Sums the frame time its steps see; rests `wait` seconds between steps when set.
struct ClockTask : Task {
  float* seen;
  int* steps;
  float wait;
  ClockTask(float* s, int* n, float w) : seen(s), steps(n), wait(w) {}
  TaskStep Step(World& w) override {
    *seen += w.frameTime();
    ++*steps;
    return wait > 0 ? TaskStep::After(wait) : TaskStep::Next();
  }
};

TEST_F(WorldTest, AScaledWorldSlowsGameTimeWhileRealTimeClassesKeepTheirs) {
  GameObject& o = world.CreateObject("o");
  auto& game = o.AddComponent<Recorder>();
  game.label = "game";
  auto& screen = o.AddComponent<ScreenPart>();
  auto& fixed = o.AddComponent<FixedCounter>();
  world.Tick(kFrame);
  Journal().clear();
  world.SetTimeScale(0.5f);
  // Forgets the physics step made in the frame before the scale was set.
  fixed.steps = 0;
  float gameSeen = 0, screenSeen = 0, unused = 0;
  int gameSteps = 0, screenSteps = 0, gameWaits = 0, screenWaits = 0;
  game.StartTask<ClockTask>(&gameSeen, &gameSteps, 0.f);
  screen.StartTask<ClockTask>(&screenSeen, &screenSteps, 0.f);
  game.StartTask<ClockTask>(&unused, &gameWaits, 0.26f);
  screen.StartTask<ClockTask>(&unused, &screenWaits, 0.26f);
  gameSeen = screenSeen = 0;  // the first steps saw the last frame, before the scale
  game.Invoke("Ping", 0.75f);
  screen.Invoke("Ping", 0.75f);
  const double start = world.timeAsDouble();
  // Game time advances by 1/70 s a frame and real time by 1/35 s, so 35 frames give 0.5 s and 1 s.
  for (int i = 0; i < 35; ++i) world.Tick(kFrame);  // 1 s of real time

  EXPECT_NEAR(world.timeAsDouble() - start, 0.5, 1e-5);
  EXPECT_NEAR(gameSeen, 0.5f, 1e-4f);
  EXPECT_NEAR(screenSeen, 1.f, 1e-4f);
  EXPECT_EQ(gameSteps, screenSteps) << "both step once a frame";
  // The first frame left about 0.0086 s over. With the 0.5 s that makes 0.5086 s, still 25 whole
  // steps.
  EXPECT_EQ(fixed.steps, 25) << "0.5 s of physics steps of 0.02 s";
  // The extra 1 is the step inside StartTask. In game time 0.26 s takes 19 frames and a second
  // wait would end after frame 35. In real time it takes 10, so steps fall in frames 10, 20 and
  // 30.
  EXPECT_EQ(gameWaits, 1 + 1) << "waits of 0.26 s of game time";
  EXPECT_EQ(screenWaits, 1 + 3) << "waits of 0.26 s of real time";
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "screen.Ping"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "game.Ping"), 0) << "due after 1.5 s of real time";
  // Now 53 frames have passed, which is about 0.757 s of game time and just past the 0.75 s of the
  // call.
  for (int i = 0; i < 18; ++i) world.Tick(kFrame);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "game.Ping"), 1);
}

// Counts its steps and finishes in the very step that reaches the limit, without needing another
// frame to notice.
struct CountingTask : Task {
  int* steps;
  int limit;
  float* lastDt;
  CountingTask(int* s, int l, float* dt) : steps(s), limit(l), lastDt(dt) {}
  TaskStep Step(World& w) override {
    *lastDt = w.frameTime();
    return ++*steps >= limit ? TaskStep::Done() : TaskStep::Next();
  }
};

TEST_F(WorldTest, TaskFirstStepInsideStartThenOncePerFrame) {
  GameObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  world.Tick(kFrame);
  int steps = 0;
  float dt = 0;
  TaskHandle h = r.StartTask<CountingTask>(&steps, 3, &dt);
  EXPECT_EQ(steps, 1);
  // The first step runs outside Tick and sees the time of the frame before, which is why one frame
  // was run first.
  EXPECT_FLOAT_EQ(dt, kFrame);
  EXPECT_TRUE(world.IsRunning(h));
  world.Tick(kFrame);
  EXPECT_EQ(steps, 2);
  world.Tick(kFrame);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(world.IsRunning(h));
  world.Tick(kFrame);
  EXPECT_EQ(steps, 3);
}

TEST_F(WorldTest, TaskStopsWithDeactivationAndByHandle) {
  GameObject& o = world.CreateObject("o");
  auto& r = o.AddComponent<Recorder>();
  int a = 0, b = 0;
  float dt;
  r.StartTask<CountingTask>(&a, 100, &dt);
  TaskHandle hb = r.StartTask<CountingTask>(&b, 100, &dt);
  world.Tick(kFrame);
  r.StopTask(hb);
  r.StopTask(hb);  // twice is harmless
  // Deactivation ends the object's tasks for good, and switching it back on does not resume them.
  // Both counters stay at 2: one step at the start and one in the single frame before the stop.
  o.SetActive(false);
  o.SetActive(true);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(world.liveTaskCount(), 0u);
}

struct WaitTask : Task {
  int* steps;
  explicit WaitTask(int* s) : steps(s) {}
  TaskStep Step(World&) override { return ++*steps == 1 ? TaskStep::After(0.1f) : TaskStep::Done(); }
};

TEST_F(WorldTest, TaskContinuesAfterDelay) {
  auto& r = world.CreateObject("o").AddComponent<Recorder>();
  int steps = 0;
  r.StartTask<WaitTask>(&steps);
  world.Tick(0.05f);
  EXPECT_EQ(steps, 1);
  world.Tick(0.05f);
  // Two frames of 0.05 s land right on the 0.1 s delay, where rounding may decide. This short
  // frame puts it past the delay, and the count is 2 in either case because the second step
  // finishes the task.
  world.Tick(0.01f);
  EXPECT_EQ(steps, 2);
}

TEST_F(WorldTest, SecondInstanceIsRefusedWithWarning) {
  // Must exist before the components are added, since the warning comes from Awake, inside
  // AddComponent.
  log::Capture capture;
  auto& first = world.CreateObject("a").AddComponent<Loner>();
  auto& second = world.CreateObject("b").AddComponent<Loner>();
  EXPECT_TRUE(first.registered);
  EXPECT_FALSE(second.registered);
  EXPECT_EQ(world.FindInstance<Loner>(), &first);
  EXPECT_TRUE(capture.Contains("Warning: multiple Loner in scene!"));
}

// A lower folder's interface is found by a key of its own: the first component registered under it
// answers, a second is refused, and once the first is destroyed the key is free again.
TEST_F(WorldTest, AnInstanceUnderAnInterfaceKeyIsFoundUntilItGoes) {
  static const ClassInfo key = [] {
    ClassInfo info;
    info.name = "Listener";
    return info;
  }();
  log::Capture capture;
  GameObject& a = world.CreateObject("a");
  auto& first = a.AddComponent<Recorder>();
  auto& second = world.CreateObject("b").AddComponent<Recorder>();
  EXPECT_TRUE(world.RegisterInstance(first, key));
  EXPECT_FALSE(world.RegisterInstance(second, key));
  EXPECT_TRUE(capture.Contains("Warning: multiple Listener in scene!"));
  EXPECT_EQ(world.FindInstance(key), &first);
  EXPECT_EQ(world.FindInstance<Recorder>(), nullptr) << "a key of its own, not the class's";
  world.Destroy(a);
  world.Tick(0.01f);
  EXPECT_EQ(world.FindInstance(key), nullptr);
  EXPECT_TRUE(world.RegisterInstance(second, key));
  EXPECT_EQ(world.FindInstance(key), &second);
}

TEST(WorldInstances, DoNotLeakBetweenWorlds) {
  {
    World w;
    w.CreateObject("a").AddComponent<Loner>();
  }
  World w2;
  EXPECT_EQ(w2.FindInstance<Loner>(), nullptr);
  EXPECT_TRUE(w2.CreateObject("b").AddComponent<Loner>().registered);
}

TEST_F(WorldTest, FixedStepsFollowAccumulatedTime) {
  struct Stepper : Component {
    SB_COMPONENT(Stepper)
   public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& s = world.CreateObject("s").AddComponent<Stepper>();
  world.Tick(0.05f);  // 2 steps, 0.01 left
  EXPECT_EQ(s.steps, 2);
  // The 0.01 s left over and this 0.01 s fill one more step.
  world.Tick(0.01f);
  EXPECT_EQ(s.steps, 3);
  world.Tick(5.f);  // clamped to a third of a second
  // A third of a second holds 16 whole steps of 0.02 s, where the full 5 s would have held 250.
  EXPECT_EQ(s.steps, 3 + 16);
}

TEST(WorldErrors, NoExceptionLeavesTheFrame) {
  struct ThrowingUpdate : Component {
    SB_COMPONENT(ThrowingUpdate)
   public:
    void Update() override { throw std::runtime_error("update broke"); }
  };
  struct ThrowingTask : Task {
    int steps = 0;
    TaskStep Step(World&) override {
      // The first step runs inside StartTask, outside the frame, so the task waits for its second
      // step to throw within Tick.
      if (++steps > 1) throw 42;  // not even a std::exception
      return TaskStep::Next();
    }
  };
  struct ThrowingSystem : WorldSystem {
    void EndFrame(World&) override { throw std::logic_error("commit broke"); }
  };
  log::Capture log;
  World world;
  world.Provide(std::make_unique<ThrowingSystem>());
  auto& c = world.CreateObject("o").AddComponent<ThrowingUpdate>();
  TaskHandle task = c.StartTask<ThrowingTask>();
  EXPECT_NO_THROW(world.Tick(kFrame));
  EXPECT_NO_THROW(world.Tick(kFrame));
  EXPECT_FALSE(world.IsRunning(task));  // a task that throws has finished
  // The three messages come from different phases of the frame, so an error in the update did not
  // keep the tasks or the systems from running. Each names the place that threw, and the object
  // where there is one.
  for (const char* what : {"ThrowingUpdate.Update on o: update broke", "task on o: an exception that is not",
                           "ThrowingSystem.EndFrame: commit broke"})
    EXPECT_TRUE(log.Contains(what)) << what;
}

TEST_F(WorldTest, InactiveParentStopsUpdatesOfSubtree) {
  GameObject& parent = world.CreateObject("p");
  GameObject& child = world.CreateObject("c", &parent);
  child.AddComponent<Recorder>().label = "c";
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Awake already ran when the component was added. With that line gone, an empty journal shows
  // that neither Start nor Update reached the child, though its own flag is still on.
  Journal().clear();
  world.Tick(kFrame);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace sb::test
