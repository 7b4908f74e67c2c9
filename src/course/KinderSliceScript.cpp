#include "course/KinderSliceScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sb {
namespace {

constexpr int kPieces = 12;
// The z force is negative throughout, from -300 to -100, while x and y spread evenly to both sides
// of zero.
const BurstShape kShape{.a = 1.f, .forceMin = {-170, -170, -300}, .forceMax = {170, 170, -100}};

}  // namespace

void KinderSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(5);
  float s = controller->GetKnifeSpeed();
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(s, 2.f));
  if (!controller->parts().kinderParticleTemplate) return;

  float f = slice::ForceFactor(w, kShape);
  for (int i = 0; i < kPieces; ++i) {
    GameObject& copy = slice::ThrowAwayCopy(w, *controller->parts().kinderParticleTemplate,
                                            slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
    slice::Throw(w.random(), copy.GetComponent<Rigidbody>(), f, kShape);
  }
}

}  // namespace sb
