#pragma once
// Makes the render components known to scene files (MeshRenderer, Camera, Light, ParticleSystem)
// and reads the "materials" section. Call once at start-up, before loading a scene.

namespace sb {

void RegisterRenderModule();

}  // namespace sb
