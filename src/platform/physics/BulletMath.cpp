/*
 * Converts by plain copying of components, with no change of axes, handedness or units.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

namespace sb {

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Quat's constructor takes w first while Bullet's takes it last, so the order differs from
// ToBullet on purpose.
Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

Pose FromBullet(const btTransform& t) { return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())}; }

Vec3 Multiply(const btMatrix3x3& m, Vec3 v) { return FromBullet(m * ToBullet(v)); }

}  // namespace sb
