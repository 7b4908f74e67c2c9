#pragma once
// A chocolate (or marmalade) slice: worth 1; throws five crumbs from the crumb pool in its own
// colour. It is switched off rather than destroyed, and a pooled slice gives its slot back.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MeshRenderer;

class ChocoSliceScript : public Component {
  SB_COMPONENT(ChocoSliceScript)
 public:
  static void Reflect(ClassBuilder<ChocoSliceScript>& c);

  Color myMaterialColor;
  Ref<MeshRenderer> _renderer;
  PropertyBlock _propBlock;

  void OnTriggerEnter(Collider& other) override;
  // Scheduled by the cut.
  void Deactivate();
};

}  // namespace sb
