#include "platform/render/RenderBounds.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

Mat4 LocalMatrix(const Transform& t) {
  return glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.f), t.localScale());
}

// From `t`'s own units to those of `ancestor` (identity when t is the ancestor).
Mat4 ToAncestor(const Transform& t, const Transform& ancestor) {
  Mat4 m(1.f);
  for (const Transform* at = &t; at && at != &ancestor; at = at->parent()) m = LocalMatrix(*at) * m;
  return m;
}

}  // namespace

Box3 RendererBounds(const GameObject& root, const GameObject& ancestor) {
  Box3 box;
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren<MeshRenderer>(renderers, true);
  for (MeshRenderer* r : renderers) {
    if (!r->mesh()) continue;
    const Mat4 m = ToAncestor(r->transform(), ancestor.transform());
    for (const MeshVertex& v : r->mesh()->vertices()) {
      const Vec3 p(m * glm::vec4(v.position, 1.f));
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
  }
  return box;
}

}  // namespace sb
