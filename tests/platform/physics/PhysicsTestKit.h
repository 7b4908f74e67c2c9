#pragma once
// Small helpers for the physics tests: an event log component, a mover that steps like the knife,
// and a fixture that builds boxes with or without a body.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sb::test {

constexpr float kStep = 0.02f;

// Records the contact events of its object as "enter Other", "stay Other", "exit Other", "hit Other".
class ContactLog : public Component {
  SB_COMPONENT(ContactLog)
 public:
  std::vector<std::string> events;
  Collision lastCollision;
  std::function<void(ContactLog& self, Collider& other)> onEnter;  // runs after the entry is logged
  std::vector<std::string>* copyTo = nullptr;                      // a log that outlives the object

  void OnTriggerEnter(Collider& other) override {
    Record("enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override { Record("stay", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    lastCollision = c;
    Record("hit", *c.collider);
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.rfind(kind + " ", 0) == 0;
    return n;
  }
  std::string Joined() const { return Join(events); }
  static std::string Join(const std::vector<std::string>& list) {
    std::string s;
    for (auto& e : list) s += (s.empty() ? "" : ",") + e;
    return s;
  }

 private:
  void Record(const char* kind, Collider& other) {
    events.push_back(std::string(kind) + " " + other.gameObject().name());
    if (copyTo) copyTo->push_back(events.back());
  }
};

// Moves its object by `velocity` in every physics step, as the knife climbs.
class Mover : public Component {
  SB_COMPONENT(Mover)
 public:
  Vec3 velocity{0.f};
  void FixedUpdate() override { transform().Translate(velocity * world().deltaTime()); }
};

enum class Body { None, Kinematic, Dynamic };

struct PhysicsTest : ::testing::Test {
  World world;

  GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger, Body body = Body::None) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    if (body != Body::None) {
      auto& rb = o.AddComponent<Rigidbody>();
      rb.isKinematic = body == Body::Kinematic;
    }
    o.AddComponent<ContactLog>();
    return o;
  }
  static ContactLog& Log(GameObject& o) { return *o.GetComponent<ContactLog>(); }
  static Rigidbody& Rb(GameObject& o) { return *o.GetComponent<Rigidbody>(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kStep);
  }
};

}  // namespace sb::test
