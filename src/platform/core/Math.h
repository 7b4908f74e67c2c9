#pragma once
// Vectors, rotations and colours as the game uses them: y up, left-handed, angles in degrees,
// Euler angles applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// c is r clamped to 0..1; written out in this form on purpose (single precision, no fused forms).
inline float Clamp01(float r) { return r < 0.f ? 0.f : (r > 1.f ? 1.f : r); }
inline float Lerp(float a, float b, float r) { return a + (b - a) * Clamp01(r); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float r) {
  float c = Clamp01(r);
  return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}
inline Color Lerp(Color a, Color b, float r) {
  float c = Clamp01(r);
  return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
}
inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

// q = qY * qX * qZ, angles in degrees.
Quat QuatFromEuler(Vec3 degrees);
// The inverse of QuatFromEuler, each angle in [0, 360).
Vec3 EulerFromQuat(Quat q);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace sb
