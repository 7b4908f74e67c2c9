/*
 * Validates triangle data as a mesh is made and picks a level of detail by size on screen. The
 * constructor throws on bad input and sorts the levels into the order ForPixels depends on.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace sb {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<MeshLod> lods)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), lods_(std::move(lods)) {
  // Largest threshold first, so the last match in ForPixels is the coarsest allowed: with 64 and
  // 24, 40 pixels picks the first level and 10 the second.
  std::sort(lods_.begin(), lods_.end(),
            [](const MeshLod& a, const MeshLod& b) { return a.belowPixels > b.belowPixels; });
  for (const MeshLod& lod : lods_)
    if (!lod.mesh) throw std::invalid_argument("Mesh: a level of detail without a mesh");
  static std::atomic<uint64_t> nextId{1};
  id_ = nextId++;
  if (indices_.size() % 3 != 0) throw std::invalid_argument("Mesh: index count is not a multiple of 3");
  for (uint32_t i : indices_)
    if (i >= vertices_.size()) throw std::invalid_argument("Mesh: index out of range");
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
