#include "course/ChocoSliceScript.h"

#include "course/ChocoPoolManager.h"
#include "course/CourseRun.h"
#include "course/SegmentRelease.h"
#include "course/SlicesPoolManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

constexpr int kCrumbs = 5;
const BurstShape kShape{.b = 0.8f, .forceMin = {-200, -200, -300}, .forceMax = {200, 300, -150}, .levelGain = 0.007f};

}  // namespace

void ChocoSliceScript::Reflect(ClassBuilder<ChocoSliceScript>& c) {
  c.Method("Deactivate", &ChocoSliceScript::Deactivate);
}

void ChocoSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(1);
  // Read after the cut: a cut that placed the finish bag has already sped the knife up.
  float s = controller->GetKnifeSpeed();
  myMaterialColor = slice::ReadColor(slice::RendererOf(gameObject()), _propBlock);
  Invoke("Deactivate", slice::RemovalDelay(s, 1.6f));

  World& w = world();
  float f = slice::ForceFactor(w, kShape);
  for (int i = 0; i < kCrumbs; ++i) {
    GameObject* crumb = ChocoPoolManager::GetFreeElement();
    if (!crumb) return;
    GameObject* shown = slice::ShowRandomChild(w.random(), *crumb);
    _renderer = shown ? shown->GetComponent<MeshRenderer>() : nullptr;
    slice::Paint(_renderer.get(), _propBlock, myMaterialColor);
    crumb->transform().SetPosition(slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
    crumb->SetActive(true);
    auto* body = crumb->GetComponent<Rigidbody>();
    if (body) body->velocity = Vec3(0.f);
    slice::Throw(w.random(), body, f, kShape);
  }
}

void ChocoSliceScript::Deactivate() {
  gameObject().SetActive(false);
  if (!gameObject().CompareTag("ChocoSlice")) return;
  // A pooled slice gives its slot back at once, as the piece recycler would: a long run of
  // chocolate would otherwise use up the pool and later bars would go missing.
  GameObject* segment = gameObject().parent();
  gameObject().transform().DetachFromParent();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().GetChild(i)->SetActive(false);
  SlicesPoolManager::FreeSpace(gameObject().name());
  ReleaseSegmentIfSpent(segment);
}

}  // namespace sb
