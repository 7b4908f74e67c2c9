/*
 * Breaks a nut into one piece that keeps the nut's colour. The colour travels from the nut's
 * renderer through c to the copy's renderer, with one property block serving both the read and the
 * paint.
 */
#include "course/NutSliceScript.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"

namespace sb {
namespace {

const BurstShape kShape{.b = 0.8f, .levelGain = 0.007f};

}  // namespace

void NutSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  ControllerScript* controller = ControllerScript::Instance();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(controller->GetKnifeSpeed(), 2.f));
  // Taken from the nut itself, before _renderer is pointed at the copy.
  c = slice::ReadColor(slice::RendererOf(gameObject()), _propBlock);
  if (!controller->nutPart) return;

  // The piece is placed, painted and then thrown, with the same shape setting both its position
  // and its force.
  float f = slice::ForceFactor(w, kShape);
  GameObject& copy =
      slice::ThrowAwayCopy(w, *controller->nutPart, slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
  _renderer = copy.GetComponent<MeshRenderer>();
  slice::Paint(_renderer.get(), _propBlock, c);
  slice::Throw(w.random(), copy.GetComponent<Rigidbody>(), f, kShape);
}

}  // namespace sb
