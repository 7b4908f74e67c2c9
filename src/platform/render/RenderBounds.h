#pragma once
// The box around what an object draws, measured in the units of one of its ancestors: to centre a
// model on a point or fit it into a cell whatever its meshes' own origins and sizes.
#include <limits>

#include "platform/core/Math.h"

namespace sb {

class GameObject;

struct Box3 {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{-std::numeric_limits<float>::max()};
  bool empty() const { return min.x > max.x; }
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return empty() ? Vec3(0.f) : max - min; }
};

// Every vertex of the mesh renderers of `root` and its children (inactive ones too), in the local
// space of `ancestor` (root itself or one of its parents). Built from local positions, rotations
// and scales, so an ancestor shrunk to nothing still measures its contents. Empty when nothing draws.
Box3 RendererBounds(const GameObject& root, const GameObject& ancestor);

}  // namespace sb
