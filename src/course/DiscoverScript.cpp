/*
 * Gives the tagged chocolate models under the first child a random colour from the controller's
 * list, once at start.
 */
#include "course/DiscoverScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "run/ControllerScript.h"

namespace sb {

void DiscoverScript::Start() {
  ControllerScript* controller = ControllerScript::Instance();
  // An empty list must stop here, as there would be no index to pick below.
  if (!controller || controller->ChocoColorsHandler.empty() || gameObject().childCount() == 0) return;
  const auto& colors = controller->ChocoColorsHandler;
  GameObject& details = *gameObject().GetChild(0);
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    GameObject& model = *details.GetChild(i);
    if (!model.CompareTag("OpenChocoSlice")) continue;
    auto* renderer = model.GetComponent<MeshRenderer>();
    if (!renderer) renderer = model.GetComponentInChildren<MeshRenderer>(true);
    // Used directly as an index: with 4 colours the pick has to be 0 to 3.
    int pick = world().random().Range(0, int(colors.size()));
    if (renderer) renderer->material().SetColor(colors[std::size_t(pick)]);
  }
}

}  // namespace sb
