#pragma once
// Position, rotation and scale of a GameObject, relative to its parent; world values on demand.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

class GameObject;
class Transform;

// Hears about a transform without polling it: a system that keeps its own copy of world poses
// (physics) updates only what it was told about. Watchers of one transform form a list through
// the transform; a watcher belongs to at most one transform at a time.
class TransformWatcher {
 public:
  // The world pose may have changed (version() went up), the object's layer changed, or the
  // object was destroyed.
  virtual void OnTransformChanged(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  const Mat4& localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  // Hierarchy. SetParent appends at the end of the new parent's children; keepWorld keeps the
  // world pose (the usual choice), otherwise the local values stay. nullptr makes it top-level.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  void DetachFromParent() { SetParent(nullptr); }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t i) const;  // asserts below childCount(); nullptr past it
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // Goes up whenever the world pose may have changed since it was last read (own or a parent's
  // move, reparenting), so a reader can skip transforms that stood still.
  uint32_t version() const { return version_; }
  bool IsChildOf(const Transform& ancestor) const;

  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);
  void NotifyWatchers();

 private:
  friend class World;
  void MarkDirty();
  void RemoveChild(Transform* child);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = true;
  uint32_t version_ = 1;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace sb
