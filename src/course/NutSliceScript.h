#pragma once
// A nut on a chocolate bar: worth nothing; breaks into one piece of its own colour.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MeshRenderer;

class NutSliceScript : public Component {
  SB_COMPONENT(NutSliceScript)
 public:
  Ref<MeshRenderer> _renderer;
  PropertyBlock _propBlock;
  Color c;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
