/*
 * Turns outlines, paths and rings of points into triangles appended to the caller's MeshBuilder.
 * Prisms and crystals are split into small faces that go through AddFlatFace, which gives each
 * face its own vertices so that edges stay sharp. Tubes are laid out as a grid with rounded
 * normals instead.
 */
#include "run/MeshParts.h"

#include <algorithm>
#include <cmath>

namespace sb::parts {

Mat4 Place(Vec3 position, Vec3 scale, Vec3 euler) {
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(QuatFromEuler(euler)) * glm::scale(Mat4(1.f), scale);
}

void AddFlatFace(MeshBuilder& b, std::span<const Vec3> corners, Vec3 inside) {
  // Newell's normal stays sound when two corners coincide, as at a blade's tip.
  Vec3 normal(0.f), centre(0.f);
  for (size_t i = 0; i < corners.size(); ++i) {
    Vec3 p = corners[i], q = corners[(i + 1) % corners.size()];
    normal += Vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    centre += p;
  }
  centre /= float(corners.size());
  float length = glm::length(normal);
  // Corners that all lie on one line span no area and have no direction to normalize, so nothing
  // is added.
  if (length < 1e-9f) return;
  normal /= length;
  // Only the shading normal is turned; the triangles keep the order in which the corners were
  // given.
  if (glm::dot(normal, centre - inside) < 0.f) normal = -normal;
  uint32_t first = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    uint32_t v = b.AddVertex(corners[i], normal);
    if (i == 0) first = v;
  }
  b.AddTriangle(first, first + 1, first + 2);
  if (corners.size() == 4) b.AddTriangle(first, first + 2, first + 3);
}

// Both caps are fans around the mean corner, so the whole outline must be visible from that point;
// the star and heart in PieceMeshes rely on this. An inset of 0.3 moves each front corner 30% of
// the way to the mean, so (0.36, 0.07) around the origin becomes (0.252, 0.049).
void AddPrism(MeshBuilder& b, std::span<const Vec2> outline, float depth, float frontInset) {
  Vec2 mid(0.f);
  for (Vec2 p : outline) mid += p;
  mid /= float(outline.size());
  const float front = -0.5f * depth, back = 0.5f * depth;
  const Vec3 inside(mid, 0.f);
  auto frontPoint = [&](Vec2 p) { return Vec3(p + (mid - p) * frontInset, front); };
  for (size_t i = 0; i < outline.size(); ++i) {
    Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    const Vec3 side[] = {frontPoint(p), frontPoint(q), Vec3(q, back), Vec3(p, back)};
    AddFlatFace(b, side, inside);
    const Vec3 cap[] = {Vec3(mid, front), frontPoint(p), frontPoint(q)};
    AddFlatFace(b, cap, inside);
    const Vec3 rear[] = {Vec3(mid, back), Vec3(p, back), Vec3(q, back)};
    AddFlatFace(b, rear, inside);
  }
}

void AddTube(MeshBuilder& b, std::span<const Vec3> path, float diameter, int sides) {
  if (path.size() < 2) return;
  const float r = 0.5f * diameter;
  Vec3 previousSide(0.f);
  b.AddGrid(sides, int(path.size()) - 1, [&](int i, int j) {
    size_t at = size_t(j);
    // The direction runs from the previous point to the next, or along the one segment at either
    // end. Those two points must differ, or there is nothing to normalize.
    Vec3 along = glm::normalize(path[std::min(at + 1, path.size() - 1)] - path[at == 0 ? 0 : at - 1]);
    // A side axis carried from ring to ring, so the tube never twists.
    if (i == 0) {
      Vec3 guess = j == 0 ? (std::abs(along.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0)) : previousSide;
      // Removes the part of the guess that lies along the path. This relies on rings being visited
      // in order with i = 0 first, as the rest of the ring reads previousSide.
      previousSide = glm::normalize(guess - along * glm::dot(guess, along));
    }
    Vec3 up = glm::cross(along, previousSide);
    float a = 2.f * kPi * float(i) / float(sides);
    Vec3 normal = previousSide * std::cos(a) + up * std::sin(a);
    return MeshVertex{path[at] + normal * r, normal};
  });
}

void AddCrystal(MeshBuilder& b, std::span<const Vec3> ring, Vec3 top, Vec3 bottom) {
  Vec3 inside(0.f);
  for (Vec3 p : ring) inside += p;
  inside /= float(ring.size());
  for (size_t i = 0; i < ring.size(); ++i) {
    Vec3 p = ring[i], q = ring[(i + 1) % ring.size()];
    const Vec3 upper[] = {p, q, top};
    const Vec3 lower[] = {q, p, bottom};
    AddFlatFace(b, upper, inside);
    AddFlatFace(b, lower, inside);
  }
}

// Both ends are included, so 0 to 90 degrees in 8 steps gives 9 points 11.25 degrees apart; steps
// must be at least 1.
std::vector<Vec3> Arc(Vec3 centre, float radius, float fromDegrees, float toDegrees, int steps) {
  std::vector<Vec3> points;
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * float(i) / float(steps));
    points.push_back(centre + Vec3(radius * std::cos(a), radius * std::sin(a), 0.f));
  }
  return points;
}

}  // namespace sb::parts
