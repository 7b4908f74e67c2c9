#include "course/LollipopSliceScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr int kPieces = 5;
// The y force runs from -100 to 400, centred on 150, so pieces tend upwards, though some may start
// downwards.
const BurstShape kShape{.yMin = 1.9f,
                        .yMax = 2.1f,
                        .zMin = 1.5f,
                        .zMax = 1.9f,
                        .forceMin = {-300, -100, -450},
                        .forceMax = {300, 400, -100}};
constexpr Color kRed{0.71f, 0.18f, 0.196f, 1.f};
constexpr Color kWhite{0.94f, 0.94f, 0.94f, 1.f};

}  // namespace

void LollipopSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(2);
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(controller->GetKnifeSpeed(), 1.f));
  if (!controller->parts().chupaParticleTemplate) return;

  slice::ThrowChildCopies(w, *controller->parts().chupaParticleTemplate, kPieces, gameObject(), bladeY, kShape,
                          [&](int i, GameObject& shown) {
                            _renderer = shown.GetComponent<MeshRenderer>();
                            slice::Paint(_renderer.get(), _propBlock, i % 2 == 0 ? kRed : kWhite);
                          });
}

}  // namespace sb
