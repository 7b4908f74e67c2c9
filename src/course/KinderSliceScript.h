#pragma once
// A Kinder bar: worth 5; bursts into twelve pieces as authored.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MeshRenderer;

class KinderSliceScript : public Component {
  SB_COMPONENT(KinderSliceScript)
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
