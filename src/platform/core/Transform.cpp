#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sb {

void Transform::MarkDirty() {
  // Only a read through localToWorld() or a reparent clears the flag, so several moves without a
  // read raise version_ once and tell watchers once.
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  ++version_;
  NotifyWatchers();
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  // Walks the links themselves, not the nodes, so the head needs no special case. A watcher that
  // is not in the list changes nothing.
  for (TransformWatcher** w = &watchers_; *w; w = &(*w)->nextWatcher_) {
    if (*w != &watcher) continue;
    *w = watcher.nextWatcher_;
    watcher.nextWatcher_ = nullptr;
    return;
  }
}

void Transform::NotifyWatchers() {
  for (TransformWatcher* w = watchers_; w;) {
    TransformWatcher* next = w->nextWatcher_;  // a watcher may leave while told
    w->OnTransformChanged(*this);
    w = next;
  }
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: (1,0,0) with scale 2, 90 degrees about
    // z and position (5,0,0) lands on (5,2,0).
    Mat4 local =
        glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  localToWorld();
  return worldRotation_;
}

// Multiplies axis by axis up the chain, without the cache and without regard to rotation between
// levels.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// With a parent at (10,0,0) scaled by 2, world (14,0,0) is stored as local (2,0,0).
void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

Transform* Transform::GetChild(std::size_t i) const {
  SB_ASSERT(i < children_.size(), "Transform::GetChild: index out of range");
  return i < children_.size() ? children_[i] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) {
    if (parent) {  // re-adding moves it to the end, as for any reparent
      parent_->RemoveChild(this);
      parent_->children_.push_back(this);
    }
    return;
  }
  bool cycle = parent && parent->IsChildOf(*this);
  SB_ASSERT(!cycle, "Transform::SetParent: an object cannot go below itself or its own children");
  if (cycle) return;
  // Taken before the links change, since afterwards these would be computed from the new parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_)
    parent_->RemoveChild(this);
  else
    owner_.world().RemoveRoot(owner_);
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    owner_.world().AddRoot(owner_);
  // A dirty flag left set would make MarkDirty() return early and leave watchers untold.
  dirty_ = false;
  MarkDirty();
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    // World scale 6 below a parent of 2 becomes local 3; a parent axis of 0 cannot be divided by,
    // so the world value is stored.
    SetLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z));
  }
  // Comes last because activation hooks may run here and should find the final pose.
  owner_.world().OnHierarchyChanged(owner_);
}

}  // namespace sb
