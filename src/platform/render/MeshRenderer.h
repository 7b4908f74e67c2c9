#pragma once
// Draws a mesh from the MeshLibrary with a shared Material. Per-object colours go through the
// renderer's PropertyBlock; asking for material() gives this renderer a copy of its own.
//
//   { "type": "MeshRenderer", "mesh": "rounded_box", "material": "Choco" }
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/RenderFields.h"

namespace sb {

class MeshRenderer : public Component {
  SB_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);
  static void Reflect(ClassBuilder<MeshRenderer>& b);

  const std::string& meshName() const { return mesh_.name; }
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_.mesh; }
  // A mesh from the MeshLibrary; an unknown name throws.
  void SetMesh(std::string_view name);
  void SetMesh(std::shared_ptr<const Mesh> mesh, std::string name = "(custom)");

  // The material drawn with: the shared one, or this renderer's own copy once material() made it.
  const std::shared_ptr<Material>& sharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on the first call; later calls return it.
  Material& material();

  // Copies the override block into `out` (empty when none is set).
  void GetPropertyBlock(PropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const PropertyBlock& block);
  bool HasPropertyBlock() const { return !block_.empty(); }
  // The colour drawn: the block's "_Color" when set, otherwise the material's.
  Color drawColor();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  MeshReference mesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  PropertyBlock block_;
  bool hasColorOverride_ = false;
  Color colorOverride_;
};

}  // namespace sb
