#include "run/KnifeMovementScript.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PropertyBlock.h"

namespace sb {
namespace {

const Color kDamagedEdge{1.f, 0.23f, 0.19f, 1.f};
const Color kDamagedBlade{1.f, 0.55f, 0.5f, 1.f};

void Tint(GameObject& o, bool damaged) {
  for (std::size_t i = 0; i < o.childCount(); ++i) Tint(*o.GetChild(i), damaged);
  auto* renderer = o.GetComponent<MeshRenderer>();
  if (!renderer || (o.name() != "Edge" && o.name() != "Blade")) return;
  PropertyBlock block;
  if (damaged) block.SetColor("_Color", o.name() == "Edge" ? kDamagedEdge : kDamagedBlade);
  renderer->SetPropertyBlock(block);
}

}  // namespace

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

void KnifeMovementScript::ShowDamage(bool damaged) {
  damaged_ = damaged;
  if (gameObject().childCount() > 0) Tint(*gameObject().GetChild(0), damaged);
}

// The effect child for a wall type; null (nothing shown) when the knife has no such child.
GameObject* KnifeMovementScript::SparkOf(int wallType) const {
  GameObject* holder = SparkParticle.get();
  if (!holder || wallType < 0 || std::size_t(wallType) >= holder->childCount()) return nullptr;
  return holder->GetChild(std::size_t(wallType));
}

}  // namespace sb
