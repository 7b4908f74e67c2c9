/*
 * Moves the knife in the physics step while isMove is set, and switches the child objects that
 * show sparks. MakeSparks stores the wall type in currentWall, and the delayed DisableSparks reads
 * it back to find the effect to hide.
 */
#include "run/KnifeMovementScript.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace sb {

void KnifeMovementScript::Reflect(ClassBuilder<KnifeMovementScript>& c) {
  c.Field("speed", &KnifeMovementScript::speed)
      .Field("isMove", &KnifeMovementScript::isMove)
      .Field("SparkParticle", &KnifeMovementScript::SparkParticle)
      .Field("currentWall", &KnifeMovementScript::currentWall);
  // MakeSparks passes "DisableSparks" to Invoke as a string, so the name given here must match it.
  c.Method("DisableCollider", &KnifeMovementScript::DisableCollider)
      .Method("DisableSparks", &KnifeMovementScript::DisableSparks);
}

void KnifeMovementScript::FixedUpdate() {
  if (!isMove) return;
  Transform& t = transform();
  // At speed 0.5 and a step of 0.02 s the knife advances 0.01 units.
  t.SetPosition(t.position() + t.up() * world().deltaTime() * speed);
}

void KnifeMovementScript::DisableCollider() {
  if (gameObject().childCount() == 0) return;
  if (auto* box = gameObject().GetChild(0)->GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void KnifeMovementScript::MakeSparks(int wallType) {
  currentWall = wallType;
  if (GameObject* sparks = SparkOf(currentWall)) sparks->SetActive(true);
  Invoke("DisableSparks", 1.f);
}

void KnifeMovementScript::DisableSparks() {
  if (GameObject* sparks = SparkOf(currentWall)) sparks->SetActive(false);
}

// The effect child for a wall type; null (nothing shown) when the knife has no such child.
GameObject* KnifeMovementScript::SparkOf(int wallType) const {
  GameObject* holder = SparkParticle.get();
  if (!holder || wallType < 0 || std::size_t(wallType) >= holder->childCount()) return nullptr;
  return holder->GetChild(std::size_t(wallType));
}

}  // namespace sb
