#include "platform/core/Math.h"

#include <cmath>

namespace sb {

Quat QuatFromEuler(Vec3 d) {
  Vec3 r = glm::radians(d);
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

float WrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.f);
  if (w < 0.f) w += 360.f;
  return w >= 360.f ? 0.f : w;
}

Vec3 EulerFromQuat(Quat q) {
  // Read off the matrix Ry * Rx * Rz: m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
  q = glm::normalize(q);
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float sinX = 2.f * (w * x - y * z);
  sinX = sinX > 1.f ? 1.f : (sinX < -1.f ? -1.f : sinX);
  float ax = std::asin(sinX);
  float ay, az;
  if (std::fabs(sinX) < 0.99999f) {
    ay = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
    az = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
  } else {  // gimbal lock: fold the whole turn into y
    ay = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    az = 0.f;
  }
  return {WrapDegrees(glm::degrees(ax)), WrapDegrees(glm::degrees(ay)), WrapDegrees(glm::degrees(az))};
}

}  // namespace sb
