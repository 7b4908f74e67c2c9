#include "platform/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace sb {
namespace {
// One per thread: a thread that has neither built nor ticked a world finds null here, and
// World::Current() throws.
thread_local World* gCurrent = nullptr;

// Times are float seconds summed into a double clock: a due time that the sum misses by rounding
// (7 frames of float(1/35) against float(0.2)) still counts as reached.
constexpr double kTimeSlack = 1e-6;

// Same order as the steps in Tick(). The constructor registers them first, ahead of the "commit:"
// phases that AddSystem() appends.
constexpr const char* kPhaseNames[] = {"physics",       "starts", "events",     "updates",
                                       "delayed_calls", "tasks",  "destruction"};

// "PhysicsWorld" for sb::PhysicsWorld: the class name, as the profile shows it.
std::string ClassNameOf(const WorldSystem& system) {
  const char* mangled = typeid(system).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  // The demangler allocates its result with malloc. On failure the pointer is null, which free()
  // accepts, and the mangled name is used.
  std::free(readable);
  if (name.starts_with("sb::")) name.erase(0, 4);
  return name;
}

// Runs one hook of a system; what it throws is logged and the frame goes on.
template <class Fn>
void GuardedSystem(const WorldSystem& system, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error("core: {}.{}: {}", ClassNameOf(system), hook, e.what());
  } catch (...) {
    log::Error("core: {}.{}: an exception that is not a std::exception", ClassNameOf(system), hook);
  }
}

bool RunsBefore(const Component* a, const Component* b) {
  int oa = a->Class().order, ob = b->Class().order;
  // Equal orders must give false both ways, or the sorted insert would not have a valid ordering
  // to work with.
  return oa != ob ? oa < ob : false;
}
}  // namespace

void ReportCallbackError(const Component& c, const char* hook, const char* what) {
  log::Error("core: {}.{} on {}: {}", c.Class().name, hook, c.gameObject().Path(), what);
}

namespace {
// The authored field of c that lies at `at`, if one does.
const FieldInfo* FieldAt(const Component& c, const void* at) {
  for (const FieldInfo& f : c.Class().fields)
    if (f.address && f.address(c) == at) return &f;
  return nullptr;
}
}  // namespace

void FailDeadReference(const void* handle, bool null) {
  std::string what = null ? "use of a null reference" : "use of a destroyed object";
  if (const CallbackFrame* f = gCallbackFrame) {
    const Component& c = *f->component;
    if (const FieldInfo* field = FieldAt(c, handle))
      what += fmt::format(": {}.{} on \"{}\", in {}", c.Class().name, field->name, c.gameObject().Path(), f->hook);
    else
      what += fmt::format(" in {}.{} on \"{}\"", c.Class().name, f->hook, c.gameObject().Path());
  }
  AssertFailed({"target of the handle is alive", what.c_str(), __FILE__, __LINE__});
  throw DeadReference(what);
}

World::World(WorldSettings settings) : settings_(settings), random_(settings.seed) {
  // Kept so that the destructor can make the earlier world current again.
  previousCurrent_ = gCurrent;
  gCurrent = this;
  updaters_.reserve(1024);
  fixedUpdaters_.reserve(256);
  taskSlots_.emplace_back();  // slot 0 is the null handle
  taskSlots_.reserve(256);
  freeTaskSlots_.reserve(256);
  taskOrder_.reserve(256);
  for (const char* name : kPhaseNames) profile_.AddPhase(name);
  GameObject& holder = CreateObject("Templates");
  // Off the root list, the holder cannot be found by path. Being inactive, it also keeps whatever
  // lies below it inactive, so templates get no Awake or OnEnable.
  RemoveRoot(holder);
  holder.SetActive(false);
  templates_ = &holder;
}

World::~World() {
  World* saved = gCurrent;
  gCurrent = this;
  // Objects go first (their OnDisable/OnDestroy may still use services), then services, newest first.
  while (!roots_.empty()) DestroyNow(*roots_.back());
  // The loop over roots_ does not reach the holder, as the constructor took it off that list.
  DestroyNow(*templates_);
  // The update lists hold raw pointers to components that the graveyard is about to free, so they
  // are emptied first.
  updaters_.clear();
  fixedUpdaters_.clear();
  graveyard_.clear();
  taskSlots_.clear();
  systems_.clear();
  while (!services_.empty()) services_.pop_back();
  // If this world was current, the one before it comes back; if another was, that one stays
  // current.
  gCurrent = saved == this ? previousCurrent_ : saved;
}

World& World::Current() {
  // Nothing can stand in for a missing world: this one stops release builds too.
  SB_ASSERT(gCurrent, "World::Current: no world exists");
  if (!gCurrent) std::abort();
  return *gCurrent;
}

// ---------------------------------------------------------------------------------------------
// The frame.

void World::Tick(float frameTime) {
  World* saved = gCurrent;
  gCurrent = this;
  // A negative time counts as 0. The upper limit keeps one long stall from turning into a long run
  // of physics steps.
  realFrameTime_ = std::min(std::max(frameTime, 0.f), settings_.maximumDeltaTime);
  frameTime_ = realFrameTime_ * timeScale_;
  time_ += frameTime_;
  ++frame_;

  {  // 1. Physics: as many whole steps as the accumulated time holds.
    ProfileScope timed(profile_, kPhysics);
    RunPhysics();
  }
  {  // 2. Components created since the last step get their Start.
    ProfileScope timed(profile_, kStarts);
    RunPendingStarts();
  }
  {  // 3. Input and events from other threads.
    ProfileScope timed(profile_, kEvents);
    DeliverEvents();
  }
  {  // 4. Updates.
    ProfileScope timed(profile_, kUpdates);
    RunUpdates();
  }
  {  // 5. Delayed calls that have come due.
    ProfileScope timed(profile_, kDelayedCalls);
    RunDueCalls();
  }
  {  // 6. One step of every task started in an earlier frame.
    ProfileScope timed(profile_, kTasks);
    StepTasks();
  }
  {  // 7. End of frame: destructions, then systems commit.
    ProfileScope timed(profile_, kDestruction);
    DestroyPending();
  }
  CommitSystems();
  // On a thread that had no current world, this one stays current after the tick.
  gCurrent = saved ? saved : this;
}

void World::RunPhysics() {
  accumulator_ += frameTime_;
  // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 stays for the next tick. The
  // tiny slack accepts a sum that rounding left just short of a whole step.
  while (accumulator_ + 1e-9 >= settings_.fixedDeltaTime) {
    accumulator_ -= settings_.fixedDeltaTime;
    RunFixedStep();
  }
}

void World::DeliverEvents() {
  for (WorldSystem* s : systems_) GuardedSystem(*s, "DeliverEvents", [&] { s->DeliverEvents(*this); });
  MergeAddedComponents();
}

void World::CommitSystems() {
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    ProfileScope timed(profile_, commitPhases_[i]);
    GuardedSystem(*systems_[i], "EndFrame", [&] { systems_[i]->EndFrame(*this); });
  }
}

void World::RunFixedStep() {
  inFixedStep_ = true;
  // Runs before each step as well as once per tick, so a component made by an earlier step gets
  // its Start before its first FixedUpdate.
  RunPendingStarts();
  // While this is set, AttachComponent() only queues. Inserting into the sorted list now would
  // shift entries, and the index could visit one twice.
  iterating_ = true;
  for (std::size_t i = 0; i < fixedUpdaters_.size(); ++i) {
    Component* c = fixedUpdaters_[i];
    Call(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
  iterating_ = false;
  MergeAddedComponents();
  for (WorldSystem* s : systems_)
    GuardedSystem(*s, "FixedStep", [&] { s->FixedStep(*this, settings_.fixedDeltaTime); });
  MergeAddedComponents();
  inFixedStep_ = false;
}

void World::RunPendingStarts() {
  // Starts may create components that need a Start of their own: repeat until none is left.
  while (!pendingStart_.empty()) {
    // Components enabled by a Start go into the emptied list, not the one being walked; both
    // buffers keep their storage.
    startScratch_.swap(pendingStart_);
    // Execution order holds for Start too: a class that must start after another says so.
    startScratch_.erase(std::remove(startScratch_.begin(), startScratch_.end(), nullptr), startScratch_.end());
    std::stable_sort(startScratch_.begin(), startScratch_.end(),
                     [](const Component* a, const Component* b) { return a->Class().order < b->Class().order; });
    // A component disabled since it was queued is passed over with started_ still false, so
    // enabling it queues it again. One queued twice gets a single Start, because PrepareCallback()
    // checks the flag.
    for (Component* c : startScratch_)
      if (c) PrepareCallback(*c);
    startScratch_.clear();
  }
}

void World::RunUpdates() {
  iterating_ = true;
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    Call(*c, "Update", [c] { c->Update(); });
  }
  iterating_ = false;
  MergeAddedComponents();
}

void World::RunDueCalls() {
  // Calls scheduled while these run wait for a later frame, even with a zero delay.
  while (!delayed_.empty() && delayed_.top().due <= time_ + kTimeSlack) {
    dueScratch_.push_back(delayed_.top());
    delayed_.pop();
  }
  for (const Delayed& d : dueScratch_) {
    Component* c = d.target.get();
    if (!c || c->destroyed_ || c->gameObject().destroyed()) continue;
    // Gives a component its Start before its first delayed call. On an inactive object or a
    // disabled component the method is still called, without Start.
    if (!c->started_ && c->gameObject().activeInHierarchy() && c->enabled()) PrepareCallback(*c);
    Guarded(*c, d.method->name.c_str(), [&] { d.method->call(*c); });
  }
  dueScratch_.clear();
  while (!timedDestroys_.empty() && timedDestroys_.top().due <= time_ + kTimeSlack) {
    // Only marks and queues the object; DestroyPending() removes it later in the same tick.
    Destroy(timedDestroys_.top().object);
    timedDestroys_.pop();
  }
  MergeAddedComponents();
}

void World::StepTasks() {
  // Tasks started during this loop are appended and skipped (their first step has run).
  const std::size_t count = taskOrder_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TaskHandle handle = taskOrder_[i];
    if (!IsRunning(handle)) continue;
    uint32_t index = handle.index;
    TaskSlot& slot = taskSlots_[index];
    if (slot.startedFrame == frame_) continue;
    GameObject* owner = slot.owner.get();
    // Comparing counts catches an object switched off and on again between two steps: a task begun
    // at count 2 ends when it finds 3, although the object is active.
    if (!owner || owner->destroyed() || owner->deactivationCount() != slot.ownerDeactivations) {
      FinishTask(index);
      continue;
    }
    if (slot.resumeAt > time_ + kTimeSlack) continue;
    ApplyStep(index, GuardedStep(index));
  }
  // Sweep the handles of tasks that ended, keeping start order.
  taskOrder_.erase(std::remove_if(taskOrder_.begin(), taskOrder_.end(), [this](TaskHandle h) { return !IsRunning(h); }),
                   taskOrder_.end());
}

void World::DestroyPending() {
  // OnDestroy hooks may destroy further objects. These land in the emptied toDestroy_ and go in
  // another round of the same frame.
  while (!toDestroy_.empty()) {
    destroyScratch_.swap(toDestroy_);
    for (GameObject* o : destroyScratch_) {
      // Skip objects already gone with a destroyed ancestor.
      if (objectSlots_.Get(o->slotIndex(), o->slotGeneration())) DestroyNow(*o);
    }
    destroyScratch_.clear();
  }
  // Waits for the whole list, since the loop reads the slot numbers even of objects that already
  // went with an ancestor.
  SweepDestroyed();
}

void World::SweepDestroyed() {
  if (graveyard_.empty()) return;
  auto gone = [](const Component* c) { return c->destroyed_; };
  // The test reads each component, so both lists are filtered before the graveyard frees the
  // memory.
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), gone), updaters_.end());
  fixedUpdaters_.erase(std::remove_if(fixedUpdaters_.begin(), fixedUpdaters_.end(), gone), fixedUpdaters_.end());
  graveyard_.clear();
}

// ---------------------------------------------------------------------------------------------
// Objects.

GameObject& World::NewObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *object;
  uint32_t index = objectSlots_.Add(static_cast<Handled*>(&o));
  o.BindSlot(&objectSlots_, index);
  if (owned_.size() <= index) owned_.resize(index + 1);
  owned_[index] = std::move(object);
  objectPeak_ = std::max(objectPeak_, ++objectCount_);
  ++structureChanges_;
  return o;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& o = NewObject(std::move(name));
  if (parent) {
    // Linked directly, without SetParent(): a new transform starts dirty and has no world pose to
    // keep.
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
  } else {
    roots_.push_back(&o);
  }
  RefreshActive(o, parent ? parent->activeInHierarchy() : true);
  return o;
}

void World::AddRoot(GameObject& object) { roots_.push_back(&object); }

void World::RemoveRoot(GameObject& object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

GameObject* World::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Root names may repeat. For "Canvas/Score", a Canvas without a Score is passed over and the
  // next Canvas is tried.
  for (GameObject* r : roots_) {
    if (r->name() != head || r->destroyed()) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void World::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  ++structureChanges_;
  // The object and its subtree stay in place, counted, until the end of the frame.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    o->transform_.NotifyWatchers();
    for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
  }
  toDestroy_.push_back(&object);
}

void World::Destroy(Ref<GameObject> object) {
  if (GameObject* o = object.get()) Destroy(*o);
}

void World::Destroy(Ref<GameObject> object, float seconds) {
  if (!object) return;
  // A negative delay counts as 0, so the object goes at the next check of due times.
  timedDestroys_.push({time_ + std::max(seconds, 0.f), delayedSequence_++, object});
}

// Goes depth first, last child first. Each child takes itself off children_, which is what ends
// the loop.
void World::DestroyNow(GameObject& object) {
  while (!object.transform_.children_.empty()) DestroyNow(object.transform_.children_.back()->gameObject());
  // A pass of its own, so that all components of the object have had OnDisable before the first
  // OnDestroy.
  for (auto& c : object.components_) {
    if (!c->live_) continue;
    c->live_ = false;
    Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  for (auto& c : object.components_) {
    c->destroyed_ = true;
    // A component whose object was never active had no Awake and therefore gets no OnDestroy.
    if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    added_.erase(std::remove(added_.begin(), added_.end(), c.get()), added_.end());
    std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), static_cast<Component*>(nullptr));
    auto inst = instances_.find(&c->Class());
    // Only the registered component removes the entry; a duplicate that RegisterInstance() turned
    // down leaves it alone.
    if (inst != instances_.end() && inst->second.get() == c.get()) instances_.erase(inst);
    componentSlots_.Remove(c->slotIndex());
  }
  if (Transform* p = object.transform_.parent_)
    p->RemoveChild(&object.transform_);
  else
    RemoveRoot(object);
  uint32_t index = object.slotIndex();
  objectSlots_.Remove(index);
  --objectCount_;
  // The update lists and destroyScratch_ may still point at this object or its components, so the
  // memory lasts until SweepDestroyed().
  graveyard_.push_back(std::move(owned_[index]));
}

// ---------------------------------------------------------------------------------------------
// Components and activation.

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &object;
  c.sequence_ = nextSequence_++;
  ++structureChanges_;
  c.BindSlot(&componentSlots_, componentSlots_.Add(static_cast<Handled*>(&c)));
  object.components_.push_back(std::move(component));
  added_.push_back(&c);
  if (!iterating_) MergeAddedComponents();
}

void World::MergeAddedComponents() {
  if (iterating_ || added_.empty()) return;
  // With orders 0, 0, 5 in the list, a new 0 goes to index 2, just before the 5.
  auto insert = [](std::vector<Component*>& list, Component* c) {
    // Later creations go after earlier ones of the same order.
    list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
  };
  for (Component* c : added_) {
    if (c->Class().hasUpdate) insert(updaters_, c);
    if (c->Class().hasFixedUpdate) insert(fixedUpdaters_, c);
  }
  added_.clear();
}

void World::RefreshActive(GameObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_;
  bool was = object.activeInHierarchy_;
  object.activeInHierarchy_ = active;
  if (active && !was) {
    object.awakened_ = true;
    // Walks by index because an Awake may add components and so move the vector's storage.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // Awake depends on the object being active, not on the component being enabled; a disabled
      // one gets Awake here but no OnEnable.
      if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
      }
      // Read afresh, since the Awake above may have deactivated the object.
      if (object.activeInHierarchy_) OnComponentEnabledChanged(c);
    }
  } else if (!active && was) {
    // Ends the tasks of this object: StepTasks() compares the count with the one saved at their
    // start.
    ++object.deactivations_;
    for (auto& c : object.components_) OnComponentEnabledChanged(*c);
  }
  if (!object.activeInHierarchy_ && active) return;  // a hook deactivated it again
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshActive(object.transform_.children_[i]->gameObject(), object.activeInHierarchy_);
}

void World::OnHierarchyChanged(GameObject& object) {
  ++structureChanges_;
  Transform* p = object.transform_.parent();
  RefreshActive(object, p ? p->gameObject().activeInHierarchy() : true);
}

void World::OnComponentEnabledChanged(Component& c) {
  bool shouldBeLive = c.enabled_ && c.owner_->activeInHierarchy_ && !c.destroyed_;
  if (shouldBeLive == c.live_) return;
  c.live_ = shouldBeLive;
  ++structureChanges_;
  if (shouldBeLive) {
    if (!c.awoken_) {
      c.awoken_ = true;
      Guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (!c.started_) pendingStart_.push_back(&c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  } else {
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

bool World::PrepareCallback(Component& c) {
  if (c.destroyed_ || !c.live_ || c.owner_->destroyed_) return false;
  if (!c.started_) {
    // Set before the call, so a Start that leads back here does not run a second time.
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
  }
  // Start may have disabled its own component, so the flag is read again for the caller.
  return c.live_;
}

// ---------------------------------------------------------------------------------------------
// Instantiate.

GameObject& World::CopyHierarchy(const GameObject& original, Transform* parent, RefRemap& map,
                                 std::vector<Component*>& copies) {
  GameObject& o = NewObject(original.name());
  o.tag_ = original.tag_;
  o.layer_ = original.layer_;
  o.activeSelf_ = original.activeSelf_;
  const Transform& t = original.transform_;
  o.transform_.localPosition_ = t.localPosition_;
  o.transform_.localRotation_ = t.localRotation_;
  o.transform_.localScale_ = t.localScale_;
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  }
  map.Add(&original, &o);
  for (auto& c : original.components_) {
    SB_ASSERT(c->Class().clone,
              "World::Instantiate: a component of the original cannot be copied; the copy goes without");
    if (!c->Class().clone) continue;
    std::unique_ptr<Component> copy = c->Class().clone(*c);
    map.Add(c.get(), copy.get());
    copies.push_back(copy.get());
    AttachComponent(o, std::move(copy));
  }
  for (Transform* child : t.children_) CopyHierarchy(child->gameObject(), &o.transform_, map, copies);
  return o;
}

GameObject& World::Instantiate(const GameObject& original) {
  RefRemap map;
  std::vector<Component*> copies;
  GameObject& root = CopyHierarchy(original, nullptr, map, copies);
  // Waits for the complete tree: a field may refer to a child that is copied after the component
  // holding it.
  for (Component* c : copies)
    for (const FieldInfo& f : c->Class().fields)
      if (f.remap) f.remap(*c, map);
  roots_.push_back(&root);
  // Activation comes after the remapping, so Awake and OnEnable see references that already lead
  // to the copies.
  ActivateNew(root);
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation) {
  GameObject& copy = Instantiate(original);
  // Awake and OnEnable may have run by now with the original's local pose. For a top-level copy,
  // local values are world values.
  copy.transform().SetLocalPosition(position);
  copy.transform().SetLocalRotation(rotation);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
  GameObject& copy = Instantiate(original);
  // The copy is first activated at top level. Below an inactive parent it is then deactivated by
  // the hierarchy change.
  if (parent) copy.transform().SetParent(parent, keepWorld);
  return copy;
}

void World::ActivateNew(GameObject& root) {
  // Starting from inactive makes RefreshActive() see a change and run the hooks, provided the
  // root's own active flag is set.
  root.activeInHierarchy_ = false;
  Transform* p = root.transform_.parent();
  RefreshActive(root, p ? p->gameObject().activeInHierarchy() : true);
}

// ---------------------------------------------------------------------------------------------
// Instances and services.

bool World::RegisterInstance(Component& c) { return RegisterInstance(c, c.Class()); }

bool World::RegisterInstance(Component& c, const ClassInfo& as) {
  auto it = instances_.find(&as);
  if (it != instances_.end() && it->second && it->second.get() != &c) {
    log::Warn("Warning: multiple {} in scene!", as.name);
    return false;
  }
  instances_[&as] = Ref<Component>(&c);
  return true;
}

Component* World::FindInstance(const ClassInfo& cls) const {
  auto it = instances_.find(&cls);
  return it == instances_.end() ? nullptr : it->second.get();
}

void World::AddSystem(WorldSystem& system) {
  // The two lists grow together because CommitSystems() uses one index for both.
  systems_.push_back(&system);
  commitPhases_.push_back(profile_.AddPhase("commit:" + ClassNameOf(system)));
}

void* World::FindService(const std::type_info& type) const {
  // Matches the exact registered type, so asking for a base class does not find a derived service.
  for (const auto& s : services_)
    if (*s.type == type) return s.ptr.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and tasks.

void World::SetTimeScale(float scale) {
  SB_ASSERT(std::isfinite(scale) && scale > 0.f, "World::SetTimeScale: the scale must be finite and above 0");
  // Tested again for when execution goes on past the assert: a bad value is then ignored and the
  // old scale stays.
  if (std::isfinite(scale) && scale > 0.f) timeScale_ = scale;
}

// A real-time class's wait is turned into game time at the current scale: exact while the scale
// holds, which it does for the length of a screen's pause or a motion.
void World::Invoke(Component& c, const MethodInfo& method, float seconds) {
  double wait = std::max(seconds, 0.f);
  // At scale 0.5, a real wait of 2 seconds becomes 1 second of game time, which takes 2 real
  // seconds to pass.
  if (c.Class().realTime) wait *= timeScale_;
  delayed_.push({time_ + wait, delayedSequence_++, Ref<Component>(&c), &method});
}

TaskHandle World::StartTask(Component& owner, std::unique_ptr<Task> task) {
  // Like any callback, a task needs a live starter: an inactive or destroyed one starts nothing.
  if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
    log::Warn("core: {} on inactive {} cannot start a task", owner.Class().name, owner.gameObject().Path());
    return {};
  }
  uint32_t index;
  if (!freeTaskSlots_.empty()) {
    index = freeTaskSlots_.back();
    freeTaskSlots_.pop_back();
  } else {
    index = uint32_t(taskSlots_.size());
    taskSlots_.emplace_back();
  }
  TaskSlot& slot = taskSlots_[index];
  slot.task = std::move(task);
  slot.owner = Ref<GameObject>(&owner.gameObject());
  slot.ownerDeactivations = owner.gameObject().deactivationCount();
  slot.resumeAt = 0;
  slot.startedFrame = frame_;
  slot.realTime = owner.Class().realTime;
  // Built before the first step: a task that finishes in it raises the slot's generation, so the
  // caller gets a handle that IsRunning() rejects.
  TaskHandle handle{index, slot.generation};
  taskOrder_.push_back(handle);
  ++liveTasks_;
  ApplyStep(index, GuardedStep(index));
  return handle;
}

TaskStep World::GuardedStep(uint32_t index) {
  TaskSlot& slot = taskSlots_[index];
  // Refers to the task itself, not its slot: a step that starts another task may grow taskSlots_
  // and move the slots, so slot is not used after the step.
  Task& task = *slot.task;
  const GameObject& owner = *slot.owner;
  // A step may start another task: the flag is put back as it was.
  const bool outer = inRealTimeStep_;
  inRealTimeStep_ = slot.realTime;
  TaskStep step = TaskStep::Done();
  // A task that throws has finished: stepping it again would most likely throw again.
  try {
    step = task.Step(*this);
  } catch (const std::exception& e) {
    log::Error("core: task on {}: {}", owner.Path(), e.what());
  } catch (...) {
    log::Error("core: task on {}: an exception that is not a std::exception", owner.Path());
  }
  inRealTimeStep_ = outer;
  return step;
}

bool World::ApplyStep(uint32_t index, TaskStep step) {
  TaskSlot& slot = taskSlots_[index];
  if (!slot.task) return false;  // stopped from inside its own step
  switch (step.kind) {
    case TaskStep::Continue:
      // A time of 0 has always passed, so the next StepTasks() steps it again.
      slot.resumeAt = 0;
      return true;
    case TaskStep::Wait:
      // At time 10 and scale 0.5, a wait of 3 ends at 11.5 for a real-time class and at 13 for
      // others.
      slot.resumeAt = time_ + (slot.realTime ? double(step.seconds) * timeScale_ : double(step.seconds));
      return true;
    case TaskStep::Finished:
      FinishTask(index);
      return false;
  }
  return false;
}

void World::FinishTask(uint32_t index) {
  TaskSlot& slot = taskSlots_[index];
  if (!slot.task) return;
  // Held in a local so that the task's destructor runs last, when the slot is already free and
  // counted out.
  std::unique_ptr<Task> dying = std::move(slot.task);
  slot.owner = nullptr;
  // Old handles stop matching: {3, 1} fails once slot 3 is at generation 2. Wrapping skips 0, the
  // generation of a null handle.
  if (++slot.generation == 0) slot.generation = 1;
  freeTaskSlots_.push_back(index);
  --liveTasks_;
}

void World::StopTask(TaskHandle handle) {
  // A handle left from a finished task does nothing, even if another task now uses its slot.
  if (IsRunning(handle)) FinishTask(handle.index);
}

bool World::IsRunning(TaskHandle handle) const {
  return handle.index != 0 && handle.index < taskSlots_.size() &&
         taskSlots_[handle.index].generation == handle.generation && taskSlots_[handle.index].task != nullptr;
}

}  // namespace sb
