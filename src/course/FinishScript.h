#pragma once
// The finish bag: the blade's first entry ends the level; its two parts take the bag's colours.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/PropertyBlock.h"

namespace sb {

class MeshRenderer;

class FinishScript : public Component {
  SB_COMPONENT(FinishScript)
 public:
  static void Reflect(ClassBuilder<FinishScript>& c);

  bool isTriggered = false;

  void OnTriggerEnter(Collider& other) override;
  // Child 0 takes colour t, child 1 the grey (s, s, s).
  void RandomColor(Color t, float s);

 private:
  void Paint(int child, Color c);
  Ref<MeshRenderer> _renderer;
  PropertyBlock _propBlock;
};

}  // namespace sb
