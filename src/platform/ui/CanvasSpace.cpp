/*
 * Maps points between local, canvas and framebuffer space with 3x3 matrices.
 */
#include "platform/ui/CanvasSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace sb {

Vec2 Apply(const Mat3& m, Vec2 p) { return Vec2(m * Vec3(p, 1.f)); }

Mat3 LocalMatrix2D(const Transform& t) {
  Quat q = t.localRotation();
  Vec3 s = t.localScale(), p = t.localPosition();
  // Dropping z after rotating flattens the axes, so a turn about x or y shows as foreshortening.
  Vec3 x = q * Vec3(s.x, 0.f, 0.f), y = q * Vec3(0.f, s.y, 0.f);
  return Mat3(Vec3(x.x, x.y, 0.f), Vec3(y.x, y.y, 0.f), Vec3(p.x, p.y, 1.f));
}

Quad2D QuadOf(const Mat3& m, const Rect& r) {
  Quad2D q;
  q.corners[0] = Apply(m, r.min);
  q.corners[1] = Apply(m, {r.max.x, r.min.y});
  q.corners[2] = Apply(m, r.max);
  q.corners[3] = Apply(m, {r.min.x, r.max.y});
  return q;
}

bool Unapply(const Mat3& m, Vec2 pixel, Vec2& local) {
  // A near-zero determinant, as from a zero scale, has no usable inverse; local is then left
  // untouched.
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (std::abs(det) < 1e-12f) return false;
  local = Vec2(glm::inverse(m) * Vec3(pixel, 1.f));
  return true;
}

CanvasLayout CanvasLayout::Fit(Vec2 reference, PixelSize fb) {
  CanvasLayout layout;
  // The smaller ratio fits both sides: 1080 x 1920 in a 1920 x 1080 framebuffer gives min(1.78,
  // 0.5625) = 0.5625. A non-positive reference keeps the default scale.
  if (reference.x > 0.f && reference.y > 0.f)
    layout.scale = std::min(float(fb.width) / reference.x, float(fb.height) / reference.y);
  layout.centre = Vec2(float(fb.width), float(fb.height)) * 0.5f;
  return layout;
}

Mat3 CanvasLayout::matrix() const { return Mat3(Vec3(scale, 0.f, 0.f), Vec3(0.f, scale, 0.f), Vec3(centre, 1.f)); }

}  // namespace sb
