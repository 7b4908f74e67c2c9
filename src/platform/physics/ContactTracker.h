#pragma once
// The pairs in contact at this step and at the last one, and the events their difference makes:
// trigger enter, stay and exit, then collision enter, each sent to the components of both objects.
// Nothing here changes while events are delivered: forgetting a collider then waits until the end.
// Pairs name their colliders by checked id: a side that left physics without being forgotten is
// skipped, not followed.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/ProxyTable.h"

namespace sb {

class Collider;
class Rigidbody;
class World;

// One side of a contact as the contact reader sees it.
struct ContactSide {
  ColliderId collider;
  uint64_t serial = 0;
  Rigidbody* body = nullptr;
  Vec3 velocity{0.f};
  bool trigger = false;
};

// What a collision enter event carries beyond the pair: kept only for collision pairs that did
// not touch in the last step, since no other event reads it.
struct ContactDetail {
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  Vec3 relativeVelocity{0.f};  // b's minus a's
  int contactCount = 0;
  std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // normals point from b towards a

  void AddContact(const ContactPoint& p) {
    if (contactCount < Collision::kMaxContacts) contacts[contactCount++] = p;
  }
};

// Small, so that sorting and merging a step's pairs moves little memory.
struct ContactPair {
  static constexpr uint32_t kNoDetail = ~uint32_t(0);

  ColliderId a;  // the side registered first
  ColliderId b;
  uint64_t serialA = 0, serialB = 0;
  bool trigger = false;
  uint32_t detail = kNoDetail;  // this step's ContactDetail, for new collision pairs
};

class ContactTracker {
 public:
  explicit ContactTracker(const ColliderTable& colliders);
  void BeginStep() {
    current_.clear();
    details_.clear();
    sorted_ = 0;
  }
  // Two sides touch in this step; `swapped` tells whether x became b. Returns where the contact
  // points go when the pair is a collision that did not touch in the last step, else null.
  ContactDetail* Touch(const ContactSide& x, const ContactSide& y, bool& swapped);
  // Sorts this step's pairs and merges repeats; call before Knows() and Deliver().
  void Finish();
  // Whether the pair touches in this step (as of the last Finish) or touched in the last one.
  bool Knows(uint64_t serialA, uint64_t serialB, bool trigger) const;

  void Deliver(World& world);
  // The collider left physics: its pairs end without an exit event.
  void Forget(uint64_t serial);

  std::size_t pairCount() const { return previous_.size(); }

 private:
  // A pair's event with both sides resolved before the first handler runs: a collider that a
  // handler disables still receives the rest of this step's events, as its component lives on.
  struct Event {
    Collider* a;
    Collider* b;
    uint32_t detail;
  };
  void Classify();
  void Add(std::vector<Event>& list, const ContactPair& p);
  void ForgetNow(uint64_t serial);

  const ColliderTable& colliders_;
  std::vector<ContactPair> current_;
  std::vector<ContactPair> previous_;
  std::vector<ContactDetail> details_;
  std::vector<Event> enters_, stays_, exits_, collisions_;
  std::size_t sorted_ = 0;  // pairs of this step in key order, from the front
  std::vector<uint64_t> forgetLater_;
  bool delivering_ = false;
};

}  // namespace sb
