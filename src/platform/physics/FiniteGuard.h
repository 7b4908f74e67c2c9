#pragma once
// The physics layer's guard against values Bullet cannot take: a NaN or an infinity in a pose, a
// velocity or a force corrupts its trees and solver for good. Handing one over is a fault of the
// caller, reported as an error naming the object and the value; the value is refused and the
// object stays where it was.
#include "platform/core/Math.h"

namespace sb {

class GameObject;

bool IsFinite(float x);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

// Logs "physics: refused a non-finite <what> for <object path> ...".
void RefuseNonFinite(const GameObject& object, const char* what);

}  // namespace sb
