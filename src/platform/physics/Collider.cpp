#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sb {

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object; a disabled body is passed over for one further
  // up.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::Refresh() {
  if (!physicsId_) return;
  if (auto* physics = world().Get<PhysicsWorld>()) physics->RefreshCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::In(world()).AddCollider(*this); }

void Collider::OnDisable() {
  if (!physicsId_) return;
  if (auto* physics = world().Get<PhysicsWorld>()) physics->RemoveCollider(*this);
}

}  // namespace sb
