/*
 * Lights join the world's RenderScene list when enabled and leave it when disabled, so the list
 * holds plain pointers to enabled lights only.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderScene.h"

namespace sb {

void Light::Reflect(ClassBuilder<Light>& b) {
  b.Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient)
      .Field("rim", &Light::rim);
}

// Returns the front of that list, or null when the world has no RenderScene or no light is
// enabled.
Light* Light::main(World& world) {
  auto* scene = world.Get<RenderScene>();
  return scene && !scene->lights.items.empty() ? scene->lights.items.front() : nullptr;
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderScene::Of(world()).lights.Add(*this); }
void Light::OnDisable() { RenderScene::Of(world()).lights.Remove(*this); }

}  // namespace sb
