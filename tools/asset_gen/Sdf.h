#pragma once
// Signed distances to 2D shapes (negative inside), the well-known closed forms. Sprites are drawn
// by turning the distance into coverage, which gives smooth edges at any size.
#include <glm/vec2.hpp>
#include <vector>

namespace sb::gen::sdf {

using glm::vec2;

float Circle(vec2 p, float r);
float RoundBox(vec2 p, vec2 half, float r);
float Capsule(vec2 p, vec2 a, vec2 b, float r);
// A polygon of any shape (inside by the even-odd rule).
float Polygon(vec2 p, const std::vector<vec2>& v);
// Five-pointed star, tips at radius r; rf sets how deep the notches go (0..1).
float Star5(vec2 p, float r, float rf);
// An arc of radius r and half-thickness w around the +y axis, spanning ±aperture radians.
float Arc(vec2 p, float aperture, float r, float w);
// p turned by `radians` about the origin (to draw a shape turned the other way).
vec2 Rotate(vec2 p, float radians);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

}  // namespace sb::gen::sdf
