#include "course/OreoSliceScript.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"

namespace sb {
namespace {

constexpr int kPieces = 10;
const BurstShape kShape{};
constexpr Color kCream{0.94f, 0.94f, 0.94f, 1.f};
constexpr Color kCookie{0.294f, 0.125f, 0.054f, 1.f};

}  // namespace

void OreoSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  ControllerScript* controller = ControllerScript::Instance();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  controller->CutChocoSlice(5);
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(controller->GetKnifeSpeed(), 1.f));
  if (!controller->chupaParticleTemplate) return;

  float f = slice::ForceFactor(w, kShape);
  for (int i = 0; i < kPieces; ++i) {
    GameObject& copy = slice::ThrowAwayCopy(w, *controller->chupaParticleTemplate,
                                            slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
    GameObject* shown = slice::ShowRandomChild(w.random(), copy);
    if (!shown) continue;
    _renderer = shown->GetComponent<MeshRenderer>();
    slice::Paint(_renderer.get(), _propBlock, i == 0 || i == 5 ? kCream : kCookie);
    slice::Throw(w.random(), shown->GetComponent<Rigidbody>(), f, kShape);
  }
}

}  // namespace sb
