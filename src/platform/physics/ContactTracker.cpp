#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"

namespace sb {
namespace {

// The trigger flag is part of the key: a pair that turns from solid to trigger between steps
// counts as a new pair and gets a trigger enter, not a stay.
auto Key(const ContactPair& p) { return std::tie(p.serialA, p.serialB, p.trigger); }

// A function object rather than a function pointer, so that sorting inlines the comparison.
struct Less {
  bool operator()(const ContactPair& x, const ContactPair& y) const { return Key(x) < Key(y); }
};

bool Contains(const std::vector<ContactPair>& pairs, std::size_t count, const ContactPair& key) {
  return std::binary_search(pairs.begin(), pairs.begin() + std::ptrdiff_t(count), key, Less{});
}

// Components added by a handler wait for the next event.
template <class Fn>
void SendToObject(World& world, GameObject& object, const char* hook, Fn&& fn) {
  const auto& list = object.components();
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component& c = *list[i];
    world.Call(c, hook, [&] { fn(c); });
  }
}

void SendTrigger(World& world, Collider& a, Collider& b, const char* hook, void (Component::*fn)(Collider&)) {
  SendToObject(world, a.gameObject(), hook, [&](Component& c) { (c.*fn)(b); });
  SendToObject(world, b.gameObject(), hook, [&](Component& c) { (c.*fn)(a); });
}

Collision CollisionWith(Collider& other, Rigidbody* body, Vec3 relativeVelocity) {
  Collision c;
  c.collider = &other;
  c.gameObject = &other.gameObject();
  c.rigidbody = body;
  c.relativeVelocity = relativeVelocity;
  return c;
}

void SendCollision(World& world, Collider& a, Collider& b, const ContactDetail& d) {
  Collision forA = CollisionWith(b, d.bodyB, d.relativeVelocity);
  Collision forB = CollisionWith(a, d.bodyA, -d.relativeVelocity);
  forA.contactCount = forB.contactCount = d.contactCount;
  forA.contacts = forB.contacts = d.contacts;
  for (auto& point : forB.contacts) point.normal = -point.normal;
  const char* hook = "OnCollisionEnter";
  SendToObject(world, a.gameObject(), hook, [&](Component& c) { c.OnCollisionEnter(forA); });
  SendToObject(world, b.gameObject(), hook, [&](Component& c) { c.OnCollisionEnter(forB); });
}

constexpr std::size_t kExpectedPairs = 256;  // a start; they grow to a scene's peak and stay

}  // namespace

ContactTracker::ContactTracker(const ColliderTable& colliders) : colliders_(colliders) {
  for (auto* list : {&current_, &previous_}) list->reserve(kExpectedPairs);
  details_.reserve(kExpectedPairs);
  for (auto* list : {&enters_, &stays_, &exits_, &collisions_}) list->reserve(kExpectedPairs);
}

// The side with the lower serial becomes a, so 7 touching 3 and 3 touching 7 make the same pair.
// The returned pointer leads into details_ and holds only until a later call adds an entry.
ContactDetail* ContactTracker::Touch(const ContactSide& x, const ContactSide& y, bool& swapped) {
  swapped = y.serial < x.serial;
  const ContactSide& a = swapped ? y : x;
  const ContactSide& b = swapped ? x : y;
  bool trigger = a.trigger || b.trigger;
  auto detailOf = [this](const ContactPair& p) {
    return p.detail == ContactPair::kNoDetail ? nullptr : &details_[p.detail];
  };
  // Points of one pair come one after another: reuse the entry just made.
  if (!current_.empty()) {
    ContactPair& last = current_.back();
    if (last.serialA == a.serial && last.serialB == b.serial && last.trigger == trigger) return detailOf(last);
  }
  ContactPair& p = current_.emplace_back();
  p.a = a.collider;
  p.b = b.collider;
  p.serialA = a.serial;
  p.serialB = b.serial;
  p.trigger = trigger;
  // Only a collision enter reads points and velocities: a pair that touched in the last step
  // needs neither.
  if (trigger || Contains(previous_, previous_.size(), p)) return nullptr;
  p.detail = uint32_t(details_.size());
  ContactDetail& d = details_.emplace_back();
  d.bodyA = a.body;
  d.bodyB = b.body;
  d.relativeVelocity = b.velocity - a.velocity;
  return &d;
}

void ContactTracker::Finish() {
  if (sorted_ == current_.size()) return;  // nothing touched since the last Finish of this step
  std::sort(current_.begin(), current_.end(), Less{});
  std::size_t kept = 0;
  for (std::size_t i = 0; i < current_.size(); ++i) {
    // Repeats that were not reported in a row are neighbours after sorting. The later one hands
    // its points to the one kept, up to kMaxContacts: 3 points joined by 2 more end as 4, and the
    // last is dropped.
    if (kept > 0 && Key(current_[kept - 1]) == Key(current_[i])) {
      uint32_t into = current_[kept - 1].detail, from = current_[i].detail;
      if (into != ContactPair::kNoDetail && from != ContactPair::kNoDetail && into != from)
        for (int k = 0; k < details_[from].contactCount; ++k) details_[into].AddContact(details_[from].contacts[k]);
      continue;
    }
    if (kept != i) current_[kept] = current_[i];
    ++kept;
  }
  current_.resize(kept);
  sorted_ = kept;
}

bool ContactTracker::Knows(uint64_t serialA, uint64_t serialB, bool trigger) const {
  // The smaller serial must be passed as serialA, the way Touch stores pairs; the other order
  // finds nothing.
  ContactPair key;
  key.serialA = serialA;
  key.serialB = serialB;
  key.trigger = trigger;
  return Contains(current_, sorted_, key) || Contains(previous_, previous_.size(), key);
}

void ContactTracker::Classify() {
  enters_.clear();
  stays_.clear();
  exits_.clear();
  collisions_.clear();
  Less less;
  std::size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    bool onlyOld = j == current_.size() || (i < previous_.size() && less(previous_[i], current_[j]));
    bool onlyNew = !onlyOld && (i == previous_.size() || less(current_[j], previous_[i]));
    if (onlyOld) {
      if (previous_[i].trigger) Add(exits_, previous_[i]);
      ++i;
    } else if (onlyNew) {
      Add(current_[j].trigger ? enters_ : collisions_, current_[j]);
      ++j;
    } else {
      if (current_[j].trigger) Add(stays_, current_[j]);
      ++i;
      ++j;
    }
  }
}

void ContactTracker::Add(std::vector<Event>& list, const ContactPair& p) {
  const ColliderProxy* a = colliders_.Get(p.a);
  const ColliderProxy* b = colliders_.Get(p.b);
  if (a && b) list.push_back({&a->collider, &b->collider, p.detail});
}

void ContactTracker::Deliver(World& world) {
  Classify();
  delivering_ = true;
  for (const Event& e : enters_) SendTrigger(world, *e.a, *e.b, "OnTriggerEnter", &Component::OnTriggerEnter);
  for (const Event& e : stays_) SendTrigger(world, *e.a, *e.b, "OnTriggerStay", &Component::OnTriggerStay);
  for (const Event& e : exits_) SendTrigger(world, *e.a, *e.b, "OnTriggerExit", &Component::OnTriggerExit);
  for (const Event& e : collisions_) SendCollision(world, *e.a, *e.b, details_[e.detail]);
  delivering_ = false;
  previous_.swap(current_);
  for (uint64_t serial : forgetLater_) ForgetNow(serial);
  forgetLater_.clear();
}

void ContactTracker::Forget(uint64_t serial) {
  if (delivering_)
    forgetLater_.push_back(serial);
  else
    ForgetNow(serial);
}

void ContactTracker::ForgetNow(uint64_t serial) {
  auto involves = [serial](const ContactPair& p) { return p.serialA == serial || p.serialB == serial; };
  // Erasing keeps the remaining pairs in order, so previous_ can still be searched and merged
  // without sorting again.
  std::erase_if(previous_, involves);
  std::erase_if(current_, involves);
}

}  // namespace sb
