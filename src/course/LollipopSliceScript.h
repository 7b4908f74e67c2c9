#pragma once
// A lollipop: worth 2; bursts into five pieces, three red and two white.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MeshRenderer;

class LollipopSliceScript : public Component {
  SB_COMPONENT(LollipopSliceScript)
 public:
  Ref<MeshRenderer> _renderer;
  PropertyBlock _propBlock;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
