/*
 * Supplies the steps a cut slice goes through: recognising the blade, timing the removal, then
 * placing, colouring and pushing the pieces. The functions keep no state of their own; random
 * numbers come from the passed Random or the World's, and the push grows with the stored level.
 */
#include "course/SliceBurst.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/Prefs.h"

namespace sb::slice {
namespace {

// Separate statements fix the draw order as x, y, z; as arguments of one call the order would be
// unspecified.
Vec3 Draw(Random& random, Vec3 lo, Vec3 hi) {
  float x = random.Range(lo.x, hi.x);
  float y = random.Range(lo.y, hi.y);
  float z = random.Range(lo.z, hi.z);
  return {x, y, z};
}

}  // namespace

bool IsBlade(const Collider& other) { return other.gameObject().CompareTag("Player"); }

// At speed 4 and rate 1 the slice stays 0.25 s; the test also keeps a zero speed from dividing.
float RemovalDelay(float speed, float rate) { return speed > 0 ? 1.f / (rate * speed) : 0.f; }

float ForceFactor(World& world, const BurstShape& shape) {
  return 1.f + float(Prefs(world).GetInt("Level")) * shape.levelGain;
}

Vec3 PiecePosition(Random& random, const GameObject& slice, float bladeY, const BurstShape& shape) {
  Vec3 p = slice.transform().position();
  Vec3 scale = slice.transform().localScale();
  float x = p.x + random.Range(-shape.a * scale.x, shape.a * scale.x);
  float y = bladeY + random.Range(shape.yMin, shape.yMax) * scale.y * shape.b;
  float z = p.z - random.Range(shape.zMin, shape.zMax);
  return {x, y, z};
}

void Throw(Random& random, Rigidbody* body, float f, const BurstShape& shape) {
  // Both vectors are drawn before the null test, so a piece without a body uses up as many random
  // numbers as one with it.
  Vec3 force = Draw(random, shape.forceMin, shape.forceMax) * f;
  Vec3 torque = Draw(random, kTorqueMin, kTorqueMax) * f;
  if (!body) return;
  body->AddForce(force);
  body->AddTorque(torque);
}

MeshRenderer* RendererOf(const GameObject& slice) {
  if (auto* own = slice.GetComponent<MeshRenderer>()) return own;
  for (std::size_t i = 0; i < slice.childCount(); ++i) {
    const GameObject& child = *slice.GetChild(i);
    if (!child.activeSelf()) continue;
    if (auto* renderer = child.GetComponent<MeshRenderer>()) return renderer;
  }
  return nullptr;
}

Color ReadColor(const MeshRenderer* renderer, PropertyBlock& block) {
  // Clearing first means a null renderer leaves the caller an empty block, not the previous
  // renderer's overrides.
  block = PropertyBlock();
  if (!renderer) return Color{};
  renderer->GetPropertyBlock(block);
  return block.GetColor("_Color");
}

void Paint(MeshRenderer* renderer, PropertyBlock& block, Color c) {
  if (!renderer) return;
  // Fetching the current overrides first keeps properties other than the colour when the block is
  // written back.
  renderer->GetPropertyBlock(block);
  block.SetColor("_Color", c);
  renderer->SetPropertyBlock(block);
}

GameObject* ShowRandomChild(Random& random, GameObject& piece) {
  if (piece.childCount() == 0) return nullptr;
  for (std::size_t i = 0; i < piece.childCount(); ++i) piece.GetChild(i)->SetActive(false);
  GameObject* shown = piece.GetChild(std::size_t(random.Range(0, int(piece.childCount()))));
  shown->SetActive(true);
  return shown;
}

GameObject& ThrowAwayCopy(World& world, const GameObject& original, Vec3 position) {
  GameObject& copy = world.Instantiate(original);
  copy.transform().SetPosition(position);
  world.Destroy(copy.ref(), world.random().Range(1.f, 1.4f));
  return copy;
}

}  // namespace sb::slice
