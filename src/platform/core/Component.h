#pragma once
// Base of every behaviour attached to a GameObject. The world calls the hooks; a component never
// calls its own Awake/Start/Update.
#include <memory>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace sb {

class ClassInfo;
class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Handled {
 public:
  virtual ~Component() = default;
  virtual const ClassInfo& Class() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  // Schedules a method declared in Reflect after `seconds` of game time. An unknown name asserts.
  void Invoke(std::string_view method, float seconds);
  // Runs the task's first step now and later steps once per frame; stops with this object.
  TaskHandle StartTask(std::unique_ptr<Task> task);
  template <class T, class... A>
  TaskHandle StartTask(A&&... args) {
    return StartTask(std::make_unique<T>(std::forward<A>(args)...));
  }
  // Stops a task (a stopped or null handle is fine) and clears the handle.
  void StopTask(TaskHandle& handle);

  template <class T>
  Ref<T> ref() {
    return Ref<T>(static_cast<T*>(this));
  }

 protected:
  Component() = default;
  Component(const Component& o) : Handled(o), enabled_(o.enabled_) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, the tie-break within an execution order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool destroyed_ = false;
};

}  // namespace sb
