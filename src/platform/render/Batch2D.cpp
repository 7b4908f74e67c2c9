/*
 * Turns quads, partly swept quads and ready-made triangles into one growing vertex list, plus runs
 * that say which texture each stretch of it uses. An add method that has something to draw first
 * calls UseTexture to settle the current run, then Push for its vertices, so the runs stay
 * contiguous and in drawing order. Nothing here talks to the GPU.
 */
#include "platform/render/Batch2D.h"

#include <algorithm>
#include <cmath>

namespace sb {

namespace {

// Where a ray from the centre of the unit square at `degrees` (0 up, 90 right) leaves it.
Vec2 SquareEdgePoint(float degrees) {
  // Sine goes to x and cosine to y because 0 degrees points up and angles grow clockwise. Scaling
  // the longer component to 0.5 lands on the edge: 90 gives (1, 0.5), 45 gives the corner (1, 1).
  // The divisor is never near zero, as sine and cosine cannot both be small.
  float a = glm::radians(degrees);
  Vec2 d(std::sin(a), std::cos(a));
  float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * t;
}

// The first corner of the unit square (at 45 + 90k degrees) strictly past `angle` in the fill's
// direction: the fan needs a vertex there so the fill hugs the square.
float NextCornerAngle(float angle, bool clockwise) {
  // The +1 and -1 make the step strict, so an angle already on a corner moves on: clockwise 45
  // gives 135, and 0 gives 45.
  float k = clockwise ? std::floor((angle - 45.f) / 90.f) + 1.f : std::ceil((angle - 45.f) / 90.f) - 1.f;
  return 45.f + k * 90.f;
}

}  // namespace

Quad2D Quad2D::FromRect(Vec2 min, Vec2 max) {
  Quad2D q;
  q.corners[0] = min, q.corners[1] = {max.x, min.y}, q.corners[2] = max, q.corners[3] = {min.x, max.y};
  return q;
}

Vec2 Quad2D::At(float s, float t) const {
  Vec2 bottom = corners[0] + (corners[1] - corners[0]) * s;
  Vec2 top = corners[3] + (corners[2] - corners[3]) * s;
  return bottom + (top - bottom) * t;
}

Vec2 Quad2D::UvAt(float s, float t) const { return uvMin + (uvMax - uvMin) * Vec2(s, t); }

void Batch2D::UseTexture(const std::shared_ptr<Texture>& texture) {
  if (!runs_.empty() && runs_.back().texture == texture) return;
  // An empty last run, left by adding no triangles, is reused; its first vertex is still right
  // since nothing was pushed.
  if (!runs_.empty() && runs_.back().count == 0) {
    runs_.back().texture = texture;
    return;
  }
  runs_.push_back({texture, uint32_t(vertices_.size()), 0});
}

void Batch2D::Push(const Vertex2D& v) {
  vertices_.push_back(v);
  // Needs a run to exist, so UseTexture must come before.
  ++runs_.back().count;
}

void Batch2D::AddQuad(const Quad2D& quad, Color color, const std::shared_ptr<Texture>& texture) {
  UseTexture(texture);
  const Vec2 st[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (Vec2 p : st) Push({quad.At(p.x, p.y), quad.UvAt(p.x, p.y), color});
}

void Batch2D::AddRadialQuad(const Quad2D& quad, const RadialFill& fill, Color color,
                            const std::shared_ptr<Texture>& texture) {
  if (fill.amount <= 0.f) return;
  if (fill.amount >= 1.f) return AddQuad(quad, color, texture);
  UseTexture(texture);
  float sign = fill.clockwise ? 1.f : -1.f;
  float end = fill.startDegrees + sign * 360.f * fill.amount;
  auto vertex = [&](Vec2 st) { return Vertex2D{quad.At(st.x, st.y), quad.UvAt(st.x, st.y), color}; };
  Vertex2D centre = vertex(Vec2(0.5f));
  float from = fill.startDegrees;
  // Each pass emits one triangle from the centre, ending at the next corner or at the end angle. A
  // clockwise quarter from 0 gives 0 to 45 and 45 to 90.
  while (fill.clockwise ? from < end : from > end) {
    float next = NextCornerAngle(from, fill.clockwise);
    float to = fill.clockwise ? std::min(next, end) : std::max(next, end);
    Push(centre);
    Push(vertex(SquareEdgePoint(from)));
    Push(vertex(SquareEdgePoint(to)));
    from = to;
  }
}

void Batch2D::AddTriangles(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture) {
  UseTexture(texture);
  for (const Vertex2D& v : vertices) Push(v);
}

void Batch2D::Clear() {
  vertices_.clear();
  runs_.clear();
}

}  // namespace sb
