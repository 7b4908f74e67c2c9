/*
 * Turns a blade's touch into score, a delayed removal and a burst of shards, in that order,
 * because the cut can change the knife speed that sets the removal delay.
 */
#include "course/ChupaSliceScript.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"

namespace sb {
namespace {

constexpr int kPieces = 8;
const BurstShape kShape{};

}  // namespace

void ChupaSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  ControllerScript* controller = ControllerScript::Instance();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(4);
  float s = controller->GetKnifeSpeed();
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(s, 1.f));
  // Kept in a member so the shards can share the ball's material; with no renderer it keeps its
  // earlier value.
  if (MeshRenderer* own = slice::RendererOf(gameObject())) myMaterial = own->sharedMaterial();
  // Without a template the cut still scores and the ball is still removed; just the burst is left
  // out.
  if (!controller->chupaParticleTemplate) return;

  slice::ThrowChildCopies(w, *controller->chupaParticleTemplate, kPieces, gameObject(), bladeY, kShape,
                          [&](int, GameObject& shown) {
                            if (auto* renderer = shown.GetComponent<MeshRenderer>(); renderer && myMaterial)
                              renderer->SetSharedMaterial(myMaterial);
                          });
}

}  // namespace sb
