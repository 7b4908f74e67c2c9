#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Assert.h"

namespace sb {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<MeshLod> lods)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), lods_(std::move(lods)) {
  std::sort(lods_.begin(), lods_.end(),
            [](const MeshLod& a, const MeshLod& b) { return a.belowPixels > b.belowPixels; });
  bool lodsHaveMeshes = std::all_of(lods_.begin(), lods_.end(), [](const MeshLod& lod) { return bool(lod.mesh); });
  SB_ASSERT(lodsHaveMeshes, "Mesh: a level of detail without a mesh; the mesh goes without levels of detail");
  if (!lodsHaveMeshes) lods_.clear();
  static std::atomic<uint64_t> nextId{1};
  id_ = nextId++;
  bool whole = indices_.size() % 3 == 0 &&
               std::all_of(indices_.begin(), indices_.end(), [&](uint32_t i) { return i < vertices_.size(); });
  SB_ASSERT(whole, "Mesh: indices not whole triangles of its vertices; the mesh draws no triangles");
  if (!whole) indices_.clear();
  for (const MeshVertex& v : vertices_) boundingRadius_ = std::max(boundingRadius_, glm::length(v.position));
}

// The geometry is copied into a new mesh with its own id; levels that `full` already had are not
// carried over.
std::shared_ptr<const Mesh> Mesh::WithLods(const Mesh& full, std::vector<MeshLod> lods) {
  return std::make_shared<const Mesh>(full.vertices_, full.indices_, std::move(lods));
}

const Mesh& Mesh::ForPixels(float pixelsAcross) const {
  const Mesh* chosen = this;
  for (const MeshLod& lod : lods_)
    if (pixelsAcross < lod.belowPixels) chosen = lod.mesh.get();
  return *chosen;
}

}  // namespace sb
