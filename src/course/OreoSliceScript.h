#pragma once
// An Oreo cookie: worth 5; bursts into ten pieces, two of cream and eight of cookie.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MeshRenderer;

class OreoSliceScript : public Component {
  SB_COMPONENT(OreoSliceScript)
 public:
  Ref<MeshRenderer> _renderer;
  PropertyBlock _propBlock;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
