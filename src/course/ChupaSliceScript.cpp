#include "course/ChupaSliceScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr int kPieces = 8;
const BurstShape kShape{};

}  // namespace

void ChupaSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(4);
  float s = controller->GetKnifeSpeed();
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(s, 1.f));
  if (MeshRenderer* own = slice::RendererOf(gameObject())) myMaterial = own->sharedMaterial();
  if (!controller->parts().chupaParticleTemplate) return;

  slice::ThrowChildCopies(w, *controller->parts().chupaParticleTemplate, kPieces, gameObject(), bladeY, kShape,
                          [&](int, GameObject& shown) {
                            if (auto* renderer = shown.GetComponent<MeshRenderer>(); renderer && myMaterial)
                              renderer->SetSharedMaterial(myMaterial);
                          });
}

}  // namespace sb
