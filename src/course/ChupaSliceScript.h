#pragma once
// A candy ball of a Chupa stack: worth 4; bursts into eight candy shards in the ball's own material.
#include "course/SliceBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
namespace sb {

class MeshRenderer;

class ChupaSliceScript : public Component {
  SB_COMPONENT(ChupaSliceScript)
 public:
  std::shared_ptr<Material> myMaterial;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
