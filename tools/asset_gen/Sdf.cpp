/*
 * Gives signed distances from a point to flat shapes, negative inside and zero on the outline,
 * plus a rotation for turning the point beforehand.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace sb::gen::sdf {

float Circle(vec2 p, float r) { return glm::length(p) - r; }

float RoundBox(vec2 p, vec2 half, float r) {
  vec2 q = glm::abs(p) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Capsule(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  // Clamping to the segment gives the round ends; a and b must differ, as their squared distance
  // divides.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    // An edge counts only if it spans p's height, lower end included and upper excluded, so a
    // shared corner is not counted twice. Each crossing on one side of p flips the sign.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Star5(vec2 p, float r, float rf) {
  const vec2 k1(0.809016994f, -0.587785252f), k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
  p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.f, 1.f);
  // ba is the edge of a star of radius 1, so h runs to r instead of 1.
  float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
  float side = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (side < 0.f ? -1.f : 1.f);
}

float Arc(vec2 p, float aperture, float r, float w) {
  vec2 sc(std::sin(aperture), std::cos(aperture));
  p.x = std::abs(p.x);
  // Past the aperture, measured from +y, the nearest point is the arc's end; mirroring x lets one
  // end serve both.
  float d = sc.y * p.x > sc.x * p.y ? glm::length(p - sc * r) : std::abs(glm::length(p) - r);
  return d - w;
}

vec2 Rotate(vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace sb::gen::sdf
