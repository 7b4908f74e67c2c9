#include "platform/render/MeshRenderer.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderScene.h"

namespace sb {

// A copy shares the material (an instance copy included) but makes its own on material().
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      mesh_(o.mesh_),
      material_(o.material_),
      block_(o.block_),
      hasColorOverride_(o.hasColorOverride_),
      colorOverride_(o.colorOverride_) {}

void MeshRenderer::Reflect(ClassBuilder<MeshRenderer>& b) {
  b.Field("mesh", &MeshRenderer::mesh_).Field("material", &MeshRenderer::material_);
}

void MeshRenderer::SetMesh(std::string_view name) {
  auto mesh = MeshLibrary::Shared().Find(name);
  SB_ASSERT(mesh, "MeshRenderer::SetMesh: no mesh of that name in the library; the mesh stays");
  if (!mesh) return;
  mesh_ = {std::string(name), std::move(mesh)};
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh, std::string name) {
  mesh_ = {std::move(name), std::move(mesh)};
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
  if (!material_) material_ = MaterialLibrary::Of(world()).defaultMaterial();
  return material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Without this reset, material() would take the new shared material for a private copy, and
  // edits would show on every renderer using it.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // Going through sharedMaterial() fills in the default first, so there is always something to
    // clone.
    material_ = sharedMaterial()->Clone();
    ownsMaterial_ = true;
  }
  return *material_;
}

void MeshRenderer::SetPropertyBlock(const PropertyBlock& block) {
  block_ = block;
  // Looked up once here, so drawColor needs no search of the block.
  hasColorOverride_ = block_.HasColor("_Color");
  colorOverride_ = block_.GetColor("_Color");
}

Color MeshRenderer::drawColor() { return hasColorOverride_ ? colorOverride_ : sharedMaterial()->color(); }

void MeshRenderer::Awake() { sharedMaterial(); }
void MeshRenderer::OnEnable() { RenderScene::Of(world()).renderers.Add(*this); }
void MeshRenderer::OnDisable() { RenderScene::Of(world()).renderers.Remove(*this); }

}  // namespace sb
