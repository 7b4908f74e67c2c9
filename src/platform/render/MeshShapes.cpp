#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace sb::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// Calls `add` for the six faces of an axis-aligned box: the face's normal axis k and sign, and
// the coordinates of its grid lines along the two other axes.
template <class AddFace>
void ForEachFace(AddFace add) {
  for (int k = 0; k < 3; ++k)
    for (float sign : {-1.f, 1.f}) add(k, sign);
}

// Grid of one box face: p[k] = sign * half[k], the others from the coordinate lists.
void AddFace(MeshBuilder& b, int k, float sign, Vec3 half, const std::vector<float> coords[3],
             const std::function<MeshVertex(Vec3)>& vertexAt) {
  int u = (k + 1) % 3, v = (k + 2) % 3;
  int columns = int(coords[u].size()) - 1, rows = int(coords[v].size()) - 1;
  b.AddGrid(columns, rows, [&](int i, int j) {
    Vec3 p;
    p[k] = sign * half[k], p[u] = coords[u][size_t(i)], p[v] = coords[v][size_t(j)];
    return vertexAt(p);
  });
}

// Grid lines along one side of a rounded box: the flat middle, then samples whose projection
// onto the rounded edge falls at even angle steps.
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
  float inner = half - radius;
  std::vector<float> upper;
  if (inner > 0.f) upper.push_back(inner);
  for (int s = 1; s <= segments; ++s)
    upper.push_back(inner + radius * std::tan(0.25f * kPi * float(s) / float(segments)));
  std::vector<float> all;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) all.push_back(-*it);
  if (inner <= 0.f) all.push_back(0.f);
  all.insert(all.end(), upper.begin(), upper.end());
  return all;
}

std::vector<LathePoint> Disc(float radius, float y, float normalY) {
  return {{0.f, y, {0.f, normalY}}, {radius, y, {0.f, normalY}}};
}

}  // namespace

std::shared_ptr<const Mesh> Box(Vec3 size) {
  MeshBuilder b;
  Vec3 half = size * 0.5f;
  std::vector<float> coords[3] = {{-half.x, half.x}, {-half.y, half.y}, {-half.z, half.z}};
  ForEachFace([&](int k, float sign) {
    Vec3 normal(0.f);
    normal[k] = sign;
    AddFace(b, k, sign, half, coords, [&](Vec3 p) { return MeshVertex{p, normal}; });
  });
  return b.Build();
}

std::shared_ptr<const Mesh> RoundedBox(Vec3 size, float radius, int segments) {
  Vec3 half = size * 0.5f;
  radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  std::vector<float> coords[3];
  for (int a = 0; a < 3; ++a) coords[a] = RoundedCoordinates(half[a], radius, segments);
  Vec3 inner = half - Vec3(radius);
  MeshBuilder b;
  // Each point of the plain box moves onto the rounded surface, out from the inner box.
  auto vertexAt = [&](Vec3 p) {
    Vec3 out = glm::normalize(p - glm::clamp(p, -inner, inner));
    return MeshVertex{glm::clamp(p, -inner, inner) + out * radius, out};
  };
  ForEachFace([&](int k, float sign) { AddFace(b, k, sign, half, coords, vertexAt); });
  return b.Build();
}

std::shared_ptr<const Mesh> Sphere(float diameter, int slices, int stacks) {
  std::vector<LathePoint> profile;
  for (int k = 0; k <= stacks; ++k) {
    float t = -0.5f * kPi + kPi * float(k) / float(stacks);
    profile.push_back({0.5f * diameter * std::cos(t), 0.5f * diameter * std::sin(t), {std::cos(t), std::sin(t)}});
  }
  MeshBuilder b;
  b.AddLathe(profile, slices);
  return b.Build();
}

std::shared_ptr<const Mesh> Cylinder(float diameter, float height, int slices) {
  float r = 0.5f * diameter, h = 0.5f * height;
  MeshBuilder b;
  b.AddLathe(Disc(r, -h, -1.f), slices);
  const LathePoint side[] = {{r, -h, {1.f, 0.f}}, {r, h, {1.f, 0.f}}};
  b.AddLathe(side, slices);
  b.AddLathe(Disc(r, h, 1.f), slices);
  return b.Build();
}

std::shared_ptr<const Mesh> Cone(float diameter, float height, int slices) {
  float r = 0.5f * diameter, h = 0.5f * height;
  Vec2 slope = glm::normalize(Vec2(height, r));
  MeshBuilder b;
  b.AddLathe(Disc(r, -h, -1.f), slices);
  const LathePoint side[] = {{r, -h, slope}, {0.f, h, slope}};
  b.AddLathe(side, slices);
  return b.Build();
}

std::shared_ptr<const Mesh> Torus(float outerDiameter, float tubeDiameter, int slices, int sides) {
  float tube = 0.5f * tubeDiameter, ring = 0.5f * outerDiameter - tube;
  std::vector<LathePoint> profile;
  for (int k = 0; k <= sides; ++k) {
    float t = 2.f * kPi * float(k) / float(sides);
    profile.push_back({ring + tube * std::cos(t), tube * std::sin(t), {std::cos(t), std::sin(t)}});
  }
  MeshBuilder b;
  b.AddLathe(profile, slices);
  return b.Build();
}

std::shared_ptr<const Mesh> Capsule(float diameter, float height, int slices, int capStacks) {
  float r = 0.5f * diameter, body = std::max(0.5f * height - r, 0.f);
  std::vector<LathePoint> profile;
  for (int k = 0; k <= 2 * capStacks + 1; ++k) {
    // The bottom half-sphere ends at the equator, the top one starts there: the band between is the body.
    bool top = k > capStacks;
    int step = top ? k - 1 : k;
    float t = -0.5f * kPi + kPi * float(step) / float(2 * capStacks);
    float y = r * std::sin(t) + (top ? body : -body);
    profile.push_back({r * std::cos(t), y, {std::cos(t), std::sin(t)}});
  }
  MeshBuilder b;
  b.AddLathe(profile, slices);
  return b.Build();
}

}  // namespace sb::shapes
