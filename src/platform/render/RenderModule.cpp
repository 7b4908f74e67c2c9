/*
 * Adds the component classes to the registry and ties the "materials" section to the library's
 * reader, which gives material names in component fields something to resolve against.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace sb {

void RegisterRenderModule() {
  ClassRegistry::Add<MeshRenderer>();
  ClassRegistry::Add<Camera>();
  ClassRegistry::Add<Light>();
  ClassRegistry::Add<ParticleSystem>();
  Scene::RegisterSection("materials", &MaterialLibrary::ReadSection);
}

}  // namespace sb
