#pragma once
// The world owns every object, runs the frame (Tick) and holds the services of one game.
#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Task.h"
#include "platform/core/WorldSystem.h"

namespace sb {

struct WorldSettings {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running, or the last one made; class-wide lookups go through it.
  static World& Current();

  // One frame; the phases are listed in World.cpp.
  void Tick(float frameTime);
  // The phases of Tick as timed so far; the loop that renders adds its own and ends each frame.
  FrameProfile& profile() { return profile_; }

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies a hierarchy (components and their fields; references inside it point into the copy).
  GameObject& Instantiate(const GameObject& original);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation);
  GameObject& Instantiate(const GameObject& original, Transform* parent, bool keepWorld = false);
  template <class T>
  T& Instantiate(const T& componentOfOriginal);
  void Destroy(GameObject& object);
  void Destroy(Ref<GameObject> object);
  // Destroys `object` once `seconds` of game time have passed (at the end of that frame); an
  // object already gone by then is skipped.
  void Destroy(Ref<GameObject> object, float seconds);
  // A top-level object ("Canvas") or a path below one ("Canvas/PlayingZone").
  GameObject* Find(std::string_view path) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Templates live under this inactive holder and are never updated or drawn.
  GameObject& templates() { return *templates_; }
  GameObject* FindTemplate(std::string_view path) const { return templates_->Find(path); }
  std::size_t objectCount() const { return objectCount_; }
  std::size_t objectPeak() const { return objectPeak_; }
  // Objects made, destroyed or moved in the hierarchy and components gone live or idle, since the
  // world was made. A frame that changes none of that is a steady one: it allocates nothing.
  uint64_t structureChanges() const { return structureChanges_; }

  // Time.
  float time() const { return float(time_); }
  double timeAsDouble() const { return time_; }
  // Frame time, or the physics step inside FixedUpdate and contact events.
  float deltaTime() const { return inFixedStep_ ? settings_.fixedDeltaTime : frameTime(); }
  // The game-time length of the last frame, whatever the phase; the real length inside a step of
  // a real-time class's task.
  float frameTime() const { return inRealTimeStep_ ? realFrameTime_ : frameTime_; }
  // Game time runs at `scale` times real time (1 by default): updates, physics, delayed calls and
  // tasks alike, except the tasks and delayed calls of classes marked RealTime (the screens).
  void SetTimeScale(float scale);
  float timeScale() const { return timeScale_; }
  float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
  uint64_t frameCount() const { return frame_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  Random& random() { return random_; }

  // Single instances: the first registered component of a class; later ones are refused with a warning.
  bool RegisterInstance(Component& c);
  // The same under another key: an interface a lower folder declares and finds by its key. The
  // entry is generation-checked, so a destroyed component is not found.
  bool RegisterInstance(Component& c, const ClassInfo& as);
  template <class T>
  T* FindInstance() const {
    return static_cast<T*>(FindInstance(T::StaticClass()));
  }
  Component* FindInstance(const ClassInfo& cls) const;

  // Services by type (backends, registries); a service that is a WorldSystem joins the frame.
  template <class T>
  T& Provide(std::unique_ptr<T> service);
  template <class T>
  T* Get() const;

  // Delayed calls and tasks (components use their own Invoke/StartTask).
  void Invoke(Component& c, const MethodInfo& method, float seconds);
  TaskHandle StartTask(Component& owner, std::unique_ptr<Task> task);
  void StopTask(TaskHandle handle);
  bool IsRunning(TaskHandle handle) const;
  std::size_t liveTaskCount() const { return liveTasks_; }

  // Engine internals, used by GameObject, Component and Transform.
  void OnHierarchyChanged(GameObject& object);
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  void OnComponentEnabledChanged(Component& c);
  // Runs Start now if it is due; every callback into a component passes here first.
  bool PrepareCallback(Component& c);
  // Calls fn on c, catching and logging what it throws; false when c may not be called.
  template <class Fn>
  bool Call(Component& c, const char* hook, Fn&& fn);

 private:
  struct Service {
    const std::type_info* type;
    std::shared_ptr<void> ptr;
  };
  struct Delayed {
    double due;
    uint64_t sequence;
    Ref<Component> target;
    const MethodInfo* method;
    bool operator>(const Delayed& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
  };
  struct TaskSlot {
    std::unique_ptr<Task> task;
    uint32_t generation = 1;
    Ref<GameObject> owner;
    uint32_t ownerDeactivations = 0;
    double resumeAt = 0;
    uint64_t startedFrame = 0;
    bool realTime = false;  // its owner's class keeps real time
  };

  // The phases of Tick, timed under these names; each system's commit gets one more.
  enum Phase : int { kPhysics, kStarts, kEvents, kUpdates, kDelayedCalls, kTasks, kDestruction, kPhaseCount };

  void RunPhysics();
  void RunFixedStep();
  void DeliverEvents();
  void CommitSystems();
  void RunPendingStarts();
  void RunUpdates();
  void RunDueCalls();
  void StepTasks();
  void DestroyPending();
  void FinishTask(uint32_t index);
  bool ApplyStep(uint32_t index, TaskStep step);
  TaskStep GuardedStep(uint32_t index);
  void MergeAddedComponents();
  void SweepDestroyed();
  void RefreshActive(GameObject& object, bool parentActive);
  void DestroyNow(GameObject& object);
  // A new object in a slot of its own, not yet placed in the hierarchy.
  GameObject& NewObject(std::string name);
  GameObject& CopyHierarchy(const GameObject& original, Transform* parent, RefRemap& map,
                            std::vector<Component*>& copies);
  void ActivateNew(GameObject& root);
  void* FindService(const std::type_info& type) const;
  void AddSystem(WorldSystem& system);
  friend class GameObject;

  WorldSettings settings_;
  World* previousCurrent_ = nullptr;
  SlotTable objectSlots_;
  SlotTable componentSlots_;
  std::vector<std::unique_ptr<GameObject>> owned_;  // indexed by object slot
  std::vector<GameObject*> roots_;
  GameObject* templates_ = nullptr;
  std::size_t objectCount_ = 0;
  std::size_t objectPeak_ = 0;
  uint64_t structureChanges_ = 0;

  // Components whose class has the hook, by (order, sequence); destroyed ones are skipped until
  // the end-of-frame sweep, and their memory waits in graveyard_ until then.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> added_;  // join the lists between phases
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  bool iterating_ = false;
  uint64_t nextSequence_ = 1;

  std::priority_queue<Delayed, std::vector<Delayed>, std::greater<Delayed>> delayed_;
  std::vector<Delayed> dueScratch_;
  struct TimedDestroy {
    double due;
    uint64_t sequence;
    Ref<GameObject> object;
    bool operator>(const TimedDestroy& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
  };
  std::priority_queue<TimedDestroy, std::vector<TimedDestroy>, std::greater<TimedDestroy>> timedDestroys_;
  uint64_t delayedSequence_ = 0;

  std::vector<TaskSlot> taskSlots_;
  std::vector<uint32_t> freeTaskSlots_;
  std::vector<TaskHandle> taskOrder_;  // tasks in start order; ended ones swept each frame
  std::size_t liveTasks_ = 0;

  std::vector<GameObject*> toDestroy_;
  std::vector<GameObject*> destroyScratch_;

  std::unordered_map<const ClassInfo*, Ref<Component>> instances_;
  std::vector<Service> services_;
  std::vector<WorldSystem*> systems_;
  std::vector<int> commitPhases_;  // by system
  FrameProfile profile_;

  double time_ = 0;
  double accumulator_ = 0;
  float frameTime_ = 0.02f;
  float realFrameTime_ = 0.02f;
  float timeScale_ = 1.f;
  bool inFixedStep_ = false;
  bool inRealTimeStep_ = false;
  uint64_t frame_ = 0;
  int targetFrameRate_ = 60;
  Random random_;
};

// Logs "core: <Class>.<hook>: <what>" for an exception thrown by a callback.
void ReportCallbackError(const Component& c, const char* hook, const char* what);

// The component a callback runs on and its hook, innermost first: what a dead reference met
// inside the callback names.
struct CallbackFrame {
  const Component* component;
  const char* hook;
  const CallbackFrame* outer;
};
inline thread_local const CallbackFrame* gCallbackFrame = nullptr;

// Runs fn, logging instead of passing on what it throws: no exception leaves a frame.
template <class Fn>
void Guarded(const Component& c, const char* hook, Fn&& fn) {
  const CallbackFrame frame{&c, hook, gCallbackFrame};
  gCallbackFrame = &frame;
  try {
    fn();
  } catch (const DeadReference&) {
    // Its assert has told where, once; the callback ends here.
  } catch (const std::exception& e) {
    ReportCallbackError(c, hook, e.what());
  } catch (...) {
    ReportCallbackError(c, hook, "an exception that is not a std::exception");
  }
  gCallbackFrame = frame.outer;
}

template <class Fn>
bool World::Call(Component& c, const char* hook, Fn&& fn) {
  if (!PrepareCallback(c)) return false;
  Guarded(c, hook, fn);
  return true;
}

template <class T>
T& World::Instantiate(const T& componentOfOriginal) {
  static_assert(std::is_copy_constructible_v<T>, "only a class that can be copied can be instantiated");
  const GameObject& src = componentOfOriginal.gameObject();
  GameObject& copy = Instantiate(src);
  // The copy's component is the same one among those of its class (a component that cannot be
  // copied is left out of the copy, so places may shift); it is there: the original is src's own.
  const ClassInfo& cls = componentOfOriginal.Class();
  std::size_t nth = 0;
  for (const auto& c : src.components()) {
    if (c.get() == &componentOfOriginal) break;
    if (&c->Class() == &cls) ++nth;
  }
  for (const auto& c : copy.components())
    if (&c->Class() == &cls && nth-- == 0) return static_cast<T&>(*c);
  std::abort();  // unreachable: T can be copied, so its copy is there
}

template <class T>
T& World::Provide(std::unique_ptr<T> service) {
  T& ref = *service;
  std::shared_ptr<T> shared(std::move(service));
  if (T* existing = Get<T>()) {
    SB_ASSERT(false, "World::Provide: a service of this type is there already; the first one stays");
    return *existing;
  }
  services_.push_back({&typeid(T), shared});
  if constexpr (std::is_polymorphic_v<T>)
    if (auto* system = dynamic_cast<WorldSystem*>(&ref)) AddSystem(*system);
  return ref;
}

template <class T>
T* World::Get() const {
  return static_cast<T*>(FindService(typeid(T)));
}

}  // namespace sb
