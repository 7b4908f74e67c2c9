#pragma once
// Triangle geometry shared by every renderer that names it. Immutable once made; the GL backend
// uploads it on first use and frees its copy when the last owner lets go.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

struct MeshVertex {
  Vec3 position{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
};

class Mesh;

// A coarser stand-in, drawn while the mesh covers fewer than `belowPixels` pixels across.
struct MeshLod {
  std::shared_ptr<const Mesh> mesh;
  float belowPixels = 0.f;
};

class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  // Triangles wind so that cross(b - a, c - a) points out of the surface.
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<MeshLod> lods = {});
  // The same shape with coarser stand-ins for small sizes on screen (a software rasterizer pays
  // for every triangle, however few pixels it covers).
  static std::shared_ptr<const Mesh> WithLods(const Mesh& full, std::vector<MeshLod> lods);

  // This mesh or the coarsest stand-in allowed at this size on screen.
  const Mesh& ForPixels(float pixelsAcross) const;
  const std::vector<MeshLod>& lods() const { return lods_; }

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Radius of a sphere around the local origin that holds every vertex (for culling).
  float boundingRadius() const { return boundingRadius_; }
  // Creation order, which keeps the drawing order the same from run to run.
  uint64_t id() const { return id_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<MeshLod> lods_;  // finest first
  float boundingRadius_ = 0.f;
  uint64_t id_;
};

}  // namespace sb
