#include "course/WaffleSliceScript.h"

#include "course/CourseRun.h"
#include "course/WafflePoolManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr int kCrumbs = 4;
const BurstShape kShape{.a = 0.6f, .levelGain = 0.007f};

}  // namespace

void WaffleSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(2);
  float s = controller->GetKnifeSpeed();
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(s, 1.f));
  if (MeshRenderer* own = slice::RendererOf(gameObject())) myMaterial = own->sharedMaterial();

  float f = slice::ForceFactor(w, kShape);
  for (int i = 0; i < kCrumbs; ++i) {
    GameObject* crumb = WafflePoolManager::GetFreeElement();
    if (!crumb) return;
    if (auto* renderer = crumb->GetComponent<MeshRenderer>(); renderer && myMaterial)
      renderer->SetSharedMaterial(myMaterial);
    crumb->transform().SetPosition(slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
    crumb->SetActive(true);
    auto* body = crumb->GetComponent<Rigidbody>();
    if (body) body->velocity = Vec3(0.f);
    slice::Throw(w.random(), body, f, kShape);
  }
}

}  // namespace sb
