#pragma once
// Builds a Mesh from vertices and triangles, lathe profiles, grids or other meshes. Triangles may
// be given in any winding: Build turns each one to face the way its vertex normals point.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Mesh.h"

namespace sb {

// A point of a profile turned around the y axis: distance from the axis, height, and the normal
// in the (radial, up) plane.
struct LathePoint {
  float radius = 0.f;
  float y = 0.f;
  Vec2 normal{1.f, 0.f};
};

class MeshBuilder {
 public:
  uint32_t AddVertex(Vec3 position, Vec3 normal);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // a, b, c, d in order around the quad.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // (columns + 1) x (rows + 1) vertices from `vertexAt(i, j)`, joined by quads.
  void AddGrid(int columns, int rows, const std::function<MeshVertex(int i, int j)>& vertexAt);
  // Consecutive profile points joined into bands around the y axis.
  void AddLathe(std::span<const LathePoint> profile, int slices);
  // Another mesh moved by `transform` (position, rotation, scale), for shapes made of parts.
  void Append(const Mesh& mesh, const Mat4& transform);

  std::shared_ptr<const Mesh> Build();

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace sb
