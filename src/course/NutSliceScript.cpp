#include "course/NutSliceScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

const BurstShape kShape{.b = 0.8f, .levelGain = 0.007f};

}  // namespace

void NutSliceScript::OnTriggerEnter(Collider& other) {
  if (!slice::IsBlade(other)) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  float bladeY = other.gameObject().transform().position().y;
  World& w = world();
  w.Destroy(gameObject().ref(), slice::RemovalDelay(controller->GetKnifeSpeed(), 2.f));
  c = slice::ReadColor(slice::RendererOf(gameObject()), _propBlock);
  if (!controller->parts().nutPart) return;

  float f = slice::ForceFactor(w, kShape);
  GameObject& copy = slice::ThrowAwayCopy(w, *controller->parts().nutPart,
                                          slice::PiecePosition(w.random(), gameObject(), bladeY, kShape));
  _renderer = copy.GetComponent<MeshRenderer>();
  slice::Paint(_renderer.get(), _propBlock, c);
  slice::Throw(w.random(), copy.GetComponent<Rigidbody>(), f, kShape);
}

}  // namespace sb
