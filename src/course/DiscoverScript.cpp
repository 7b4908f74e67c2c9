#include "course/DiscoverScript.h"

#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace sb {

void DiscoverScript::Start() {
  CourseRun* controller = CourseRun::Current();
  if (!controller || controller->parts().ChocoColorsHandler.empty() || gameObject().childCount() == 0) return;
  const auto& colors = controller->parts().ChocoColorsHandler;
  GameObject& details = *gameObject().GetChild(0);
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    GameObject& model = *details.GetChild(i);
    if (!model.CompareTag("OpenChocoSlice")) continue;
    auto* renderer = model.GetComponent<MeshRenderer>();
    if (!renderer) renderer = model.GetComponentInChildren<MeshRenderer>(true);
    int pick = world().random().Range(0, int(colors.size()));
    if (renderer) renderer->material().SetColor(colors[std::size_t(pick)]);
  }
}

}  // namespace sb
