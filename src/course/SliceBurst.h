#pragma once
// What the seven slice components share: the blade test, the removal delay, where a thrown piece
// appears, the push that sends it flying, and reading and painting per-object colours.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PropertyBlock.h"

namespace sb {

class Collider;
class GameObject;
class MeshRenderer;
class Random;
class Rigidbody;
class World;

// How one kind of slice throws its pieces. A piece appears at
//   (P.x + U(-a·sx, a·sx), K.y + U(yMin, yMax)·sy·b, P.z − U(zMin, zMax))
// with P the slice's position, sx, sy its scale and K.y the blade's height, and is pushed by
// f × U(forceMin, forceMax) and the torque f × U(kTorqueMin, kTorqueMax), f = 1 + level × levelGain.
struct BurstShape {
  float a = 0.8f;
  float yMin = 0.9f, yMax = 1.1f, b = 0.5f;
  float zMin = 0.5f, zMax = 0.9f;
  Vec3 forceMin{-170, -170, -450}, forceMax{170, 300, -100};
  float levelGain = 0.01f;
};

namespace slice {

inline constexpr Vec3 kTorqueMin{-300, -400, -400};
inline constexpr Vec3 kTorqueMax{300, 400, -100};

// The entering collider is the knife's blade.
bool IsBlade(const Collider& other);
// 1 / (rate × speed): how long a cut slice stays; at once when the knife does not move.
float RemovalDelay(float speed, float rate);
// f of the shape at the stored "Level".
float ForceFactor(World& world, const BurstShape& shape);
Vec3 PiecePosition(Random& random, const GameObject& slice, float bladeY, const BurstShape& shape);
// The force and the torque of one throw, applied over the next physics step.
void Throw(Random& random, Rigidbody* body, float f, const BurstShape& shape);
// The renderer that shows the slice: its own, or else that of its first active child that has one.
MeshRenderer* RendererOf(const GameObject& slice);
// `block` becomes a copy of the renderer's overrides; returns their "_Color".
Color ReadColor(const MeshRenderer* renderer, PropertyBlock& block);
// Reads the renderer's overrides into `block`, sets "_Color" to `c`, writes them back.
void Paint(MeshRenderer* renderer, PropertyBlock& block, Color c);
// Switches every child of `piece` off and one drawn among them on; null for a piece without children.
GameObject* ShowRandomChild(Random& random, GameObject& piece);
// A copy of `original` at `position`, destroyed after U(1, 1.4) s.
GameObject& ThrowAwayCopy(World& world, const GameObject& original, Vec3 position);
// Throws `count` copies of `piece` from `slice`, each showing one child drawn at random, which
// `paint(i, child)` colours and which is then pushed.
template <class Paint>
void ThrowChildCopies(World& world, const GameObject& piece, int count, const GameObject& slice, float bladeY,
                      const BurstShape& shape, Paint paint);

}  // namespace slice
}  // namespace sb

namespace sb::slice {

// The template part of what is declared above.

template <class Paint>
void ThrowChildCopies(World& world, const GameObject& piece, int count, const GameObject& slice, float bladeY,
                      const BurstShape& shape, Paint paint) {
  float f = ForceFactor(world, shape);
  for (int i = 0; i < count; ++i) {
    GameObject& copy = ThrowAwayCopy(world, piece, PiecePosition(world.random(), slice, bladeY, shape));
    GameObject* shown = ShowRandomChild(world.random(), copy);
    if (!shown) continue;
    paint(i, *shown);
    Throw(world.random(), shown->GetComponent<Rigidbody>(), f, shape);
  }
}

}  // namespace sb::slice
