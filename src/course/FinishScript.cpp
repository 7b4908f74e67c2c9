#include "course/FinishScript.h"

#include "course/CourseRun.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace sb {

void FinishScript::Reflect(ClassBuilder<FinishScript>& c) { c.Field("isTriggered", &FinishScript::isTriggered); }

void FinishScript::OnTriggerEnter(Collider& other) {
  if (isTriggered || !other.gameObject().CompareTag("Player")) return;
  isTriggered = true;
  if (CourseRun* controller = CourseRun::Current()) controller->GoToFinish();
}

void FinishScript::RandomColor(Color t, float s) {
  Paint(0, t);
  Paint(1, {s, s, s, 1.f});
}

void FinishScript::Paint(int child, Color c) {
  if (std::size_t(child) >= gameObject().childCount()) return;  // a bag without that part stays as made
  _renderer = gameObject().GetChild(std::size_t(child))->GetComponent<MeshRenderer>();
  if (!_renderer) return;
  // Starting from the renderer's own block changes the colour and keeps whatever other properties
  // the part has.
  _renderer->GetPropertyBlock(_propBlock);
  _propBlock.SetColor("_Color", c);
  _renderer->SetPropertyBlock(_propBlock);
}

}  // namespace sb
