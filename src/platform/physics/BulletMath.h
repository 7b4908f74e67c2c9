#pragma once
// Conversions between the engine's math types and Bullet's, for this module's .cpp files (which
// include Bullet themselves).
#include "platform/core/Math.h"
#include "platform/physics/PhysicsProxy.h"

class btVector3;
class btQuaternion;
class btTransform;
class btMatrix3x3;

namespace sb {

btVector3 ToBullet(Vec3 v);
btQuaternion ToBullet(Quat q);
btTransform ToBullet(const Pose& pose);
Vec3 FromBullet(const btVector3& v);
Quat FromBullet(const btQuaternion& q);
Pose FromBullet(const btTransform& t);
Vec3 Multiply(const btMatrix3x3& m, Vec3 v);

}  // namespace sb
