/*
 * Checks values component by component, so one NaN or infinity condemns the whole vector or
 * quaternion.
 */
#include "platform/physics/FiniteGuard.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sb {

bool IsFinite(float x) { return std::isfinite(x); }

bool IsFinite(Vec3 v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

bool IsFinite(Quat q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }

// Only logs; the caller must itself return before storing the value.
void RefuseNonFinite(const GameObject& object, const char* what) {
  log::Error("physics: refused a non-finite {} for {}; it stays as it was", what, object.Path());
}

}  // namespace sb
