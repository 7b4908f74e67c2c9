#include "platform/render/MeshBuilder.h"

#include <cmath>

#include "platform/core/Assert.h"

namespace sb {

uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal) {
  vertices_.push_back({position, normal});
  return uint32_t(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddGrid(int columns, int rows, const std::function<MeshVertex(int i, int j)>& vertexAt) {
  SB_ASSERT(columns >= 1 && rows >= 1, "MeshBuilder::AddGrid: needs at least one cell; nothing is added");
  if (columns < 1 || rows < 1) return;
  uint32_t base = uint32_t(vertices_.size());
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) vertices_.push_back(vertexAt(i, j));
  auto at = [&](int i, int j) { return base + uint32_t(j * (columns + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

void MeshBuilder::AddLathe(std::span<const LathePoint> profile, int slices) {
  SB_ASSERT(profile.size() >= 2, "MeshBuilder::AddLathe: needs two profile points; nothing is added");
  if (profile.size() < 2) return;
  AddGrid(slices, int(profile.size()) - 1, [&](int i, int j) {
    float a = 2.f * glm::pi<float>() * float(i) / float(slices);
    float c = std::cos(a), s = std::sin(a);
    const LathePoint& p = profile[size_t(j)];
    return MeshVertex{{p.radius * c, p.y, p.radius * s},
                      glm::normalize(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s))};
  });
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& transform) {
  uint32_t base = uint32_t(vertices_.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The
  // transform must be invertible, so no axis may be scaled to zero.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const MeshVertex& v : mesh.vertices())
    vertices_.push_back({Vec3(transform * Vec4(v.position, 1.f)), glm::normalize(normalMatrix * v.normal)});
  for (uint32_t i : mesh.indices()) indices_.push_back(base + i);
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const MeshVertex &a = vertices_[indices_[t]], &b = vertices_[indices_[t + 1]], &c = vertices_[indices_[t + 2]];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A negative dot product means the face points against its vertex normals, and swapping two
    // corners reverses it. Triangles without area, as at a lathe's pole, give zero and stay as
    // they are.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) std::swap(indices_[t + 1], indices_[t + 2]);
  }
  return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
}

}  // namespace sb
