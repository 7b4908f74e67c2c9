// Three rules the whole game leans on, each as one table: handles go stale when their slot is
// reused, the phases of one Tick keep their order, and a task started inside a frame takes its
// first step in the call that starts it and its second in the next frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenAlAudioDevice.h"

namespace sb::test {
namespace {

constexpr float kFrame = 1.f / 35.f;

// ---------------------------------------------------------------------------------------------
// 1. A handle to something gone tests false even after a new thing took its slot, and acting
// through it leaves the new thing alone.

struct Forever : Task {
  TaskStep Step(World&) override { return TaskStep::Next(); }
};

struct Reuse {
  bool sameSlot = false;  // the new thing really sits where the old one was
  bool oldLooksAlive = true;
  bool newAlive = false;  // after acting (stop, destroy) through the old handle
};

struct HandleCase {
  const char* name;
  std::function<Reuse(World&)> run;
};

Reuse ObjectRefCase(World& w) {
  GameObject& old = w.CreateObject("old");
  Ref<GameObject> stale = old.ref();
  uint32_t slot = old.slotIndex();
  w.Destroy(old);
  w.Tick(kFrame);
  GameObject& fresh = w.CreateObject("fresh");
  Ref<GameObject> live = fresh.ref();
  bool sameSlot = fresh.slotIndex() == slot;
  bool staleLooksAlive = bool(stale);
  w.Destroy(stale);  // a no-op through a stale handle
  w.Tick(kFrame);
  return {sameSlot, staleLooksAlive, bool(live)};
}

Reuse ComponentRefCase(World& w) {
  GameObject& holder = w.CreateObject("holder");
  Component& old = holder.AddComponent<Recorder>();
  Ref<Recorder> stale = old.ref<Recorder>();
  uint32_t slot = old.slotIndex();
  w.Destroy(holder);
  w.Tick(kFrame);
  Recorder& fresh = w.CreateObject("fresh").AddComponent<Recorder>();
  return {fresh.slotIndex() == slot, bool(stale), bool(fresh.ref<Recorder>())};
}

Reuse TaskHandleCase(World& w) {
  Recorder& owner = w.CreateObject("owner").AddComponent<Recorder>();
  TaskHandle stale = owner.StartTask<Forever>();
  TaskHandle copy = stale;
  owner.StopTask(copy);
  TaskHandle fresh = owner.StartTask<Forever>();
  w.StopTask(stale);  // must not stop the task now in that slot
  return {fresh.index == stale.index, w.IsRunning(stale), w.IsRunning(fresh)};
}

Reuse AudioVoiceCase(World&) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  auto device = OpenAlAudioDevice::Open({.sources = 1});
  if (!device) return {};
  PcmData pcm{44100, 1, std::vector<int16_t>(44100 * 5, 1000)};
  AudioClip clip("tone", std::move(pcm));
  AudioVoice stale = device->Play(clip, {});
  // At another pitch: the same clip at the same pitch just started would be heard as one sound.
  AudioVoice fresh = device->Play(clip, {1.f, 1.5f});  // the only source gives way
  device->Stop(stale);
  return {fresh.index == stale.index, device->IsPlaying(stale), device->IsPlaying(fresh)};
}

TEST(FrameRules, AHandleGoesStaleWhenItsSlotIsReused) {
  const HandleCase cases[] = {
      {"Ref<GameObject>", ObjectRefCase},
      {"Ref<Component>", ComponentRefCase},
      {"TaskHandle", TaskHandleCase},
      {"AudioVoice", AudioVoiceCase},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Reuse r = c.run(world);
    EXPECT_TRUE(r.sameSlot) << "the case must reuse the slot to show anything";
    EXPECT_FALSE(r.oldLooksAlive);
    EXPECT_TRUE(r.newAlive);
  }
}

// ---------------------------------------------------------------------------------------------
// 2. One Tick: fixed steps, starts, events (input), updates, due delayed calls, tasks,
// destruction, then the systems commit.

std::vector<std::string>& Frame() {
  static std::vector<std::string> frame;
  return frame;
}

class Phases : public Component {
  SB_COMPONENT(Phases)
 public:
  static void Reflect(ClassBuilder<Phases>& c) { c.Method("Call", &Phases::Call); }
  void Start() override { Frame().push_back("start"); }
  void FixedUpdate() override { Frame().push_back("fixed"); }
  void Update() override { Frame().push_back("update"); }
  void OnDestroy() override { Frame().push_back("destroy"); }
  void Call() { Frame().push_back("call"); }
};

struct Journaling : Task {
  TaskStep Step(World&) override {
    Frame().push_back("task");
    return TaskStep::Next();
  }
};

// The input and SDK-event phase, and the end-of-frame commit, as a system sees them.
struct PhaseSystem : WorldSystem {
  std::function<void()> onEvents;
  void DeliverEvents(World&) override {
    Frame().push_back("events");
    if (onEvents) onEvents();
  }
  void EndFrame(World&) override { Frame().push_back("commit"); }
};

TEST(FrameRules, TickRunsItsPhasesInOrder) {
  World world;
  world.Provide(std::make_unique<PhaseSystem>());
  GameObject& o = world.CreateObject("o");
  Phases& p = o.AddComponent<Phases>();
  world.Tick(kFrame);
  p.StartTask<Journaling>();
  p.Invoke("Call", 0.f);     // due in the next frame
  o.AddComponent<Phases>();  // starts in the next frame
  world.Destroy(world.CreateObject("doomed").AddComponent<Phases>().gameObject());
  Frame().clear();
  world.Tick(kFrame);  // 1/35 s holds one physics step

  const std::vector<std::string>& f = Frame();
  auto at = [&](const std::string& what) { return std::find(f.begin(), f.end(), what) - f.begin(); };
  const std::pair<const char*, const char*> order[] = {
      {"fixed", "events"}, {"start", "events"}, {"events", "update"},  {"update", "call"},
      {"call", "task"},    {"task", "destroy"}, {"destroy", "commit"},
  };
  for (auto [before, after] : order) {
    SCOPED_TRACE(std::string(before) + " before " + after);
    ASSERT_NE(at(before), std::ptrdiff_t(f.size()));
    ASSERT_NE(at(after), std::ptrdiff_t(f.size()));
    EXPECT_LT(at(before), at(after));
  }
}

// ---------------------------------------------------------------------------------------------
// 3. Wherever a task starts inside a frame, it steps once there (inside StartTask) and once in
// each later frame: a tween started from a press does not run at double speed for a frame.

struct Counting : Task {
  int* steps;
  explicit Counting(int* s) : steps(s) {}
  TaskStep Step(World&) override {
    ++*steps;
    return TaskStep::Next();
  }
};

class Starter : public Component {
  SB_COMPONENT(Starter)
 public:
  static void Reflect(ClassBuilder<Starter>& c) { c.Method("Begin", &Starter::Begin); }
  bool fromUpdate = false;
  int steps = 0;
  int stepsRightAfterStart = -1;
  void Update() override {
    if (fromUpdate) Begin();
    fromUpdate = false;
  }
  void Begin() {
    StartTask<Counting>(&steps);
    stepsRightAfterStart = steps;
  }
};

TEST(FrameRules, ATaskStartedInAFrameStepsOnceInThatFrame) {
  struct Case {
    const char* from;
    std::function<void(World&, PhaseSystem&, Starter&)> arrange;  // in the frame before
  };
  const Case cases[] = {
      {"input", [](World&, PhaseSystem& input, Starter& s) { input.onEvents = [&s] { s.Begin(); }; }},
      {"an update", [](World&, PhaseSystem&, Starter& s) { s.fromUpdate = true; }},
      {"a delayed call", [](World&, PhaseSystem&, Starter& s) { s.Invoke("Begin", 0.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    World world;
    PhaseSystem& input = world.Provide(std::make_unique<PhaseSystem>());
    Starter& s = world.CreateObject("s").AddComponent<Starter>();
    world.Tick(kFrame);
    c.arrange(world, input, s);
    world.Tick(kFrame);
    input.onEvents = nullptr;
    EXPECT_EQ(s.stepsRightAfterStart, 1) << "the first step runs inside StartTask";
    EXPECT_EQ(s.steps, 1) << "and no second step in the same frame";
    world.Tick(kFrame);
    EXPECT_EQ(s.steps, 2);
  }
}

}  // namespace
}  // namespace sb::test
