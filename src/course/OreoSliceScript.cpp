#include "course/OreoSliceScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr int kPieces = 10;
// Nothing is overridden: the burst uses the default ranges of BurstShape.
const BurstShape kShape{};
constexpr Color kCream{0.94f, 0.94f, 0.94f, 1.f};
constexpr Color kCookie{0.294f, 0.125f, 0.054f, 1.f};

}  // namespace

void OreoSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(5);
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(controller->GetKnifeSpeed(), 1.f));
  if (!controller->parts().chupaParticleTemplate) return;

  slice::ThrowChildCopies(w, *controller->parts().chupaParticleTemplate, kPieces, gameObject(), bladeY, kShape,
                          [&](int i, GameObject& shown) {
                            _renderer = shown.GetComponent<MeshRenderer>();
                            slice::Paint(_renderer.get(), _propBlock, i == 0 || i == 5 ? kCream : kCookie);
                          });
}

}  // namespace sb
