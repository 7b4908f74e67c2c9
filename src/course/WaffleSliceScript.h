#pragma once
// A waffle block: worth 2; throws four waffle crumbs from the crumb pool in its own material.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
namespace sb {

class MeshRenderer;

class WaffleSliceScript : public Component {
  SB_COMPONENT(WaffleSliceScript)
 public:
  std::shared_ptr<Material> myMaterial;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
