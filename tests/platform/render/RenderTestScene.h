/*
 * Gives render tests a ready world with one camera and helpers that add materials and mesh objects
 * to it. AddMaterial puts a material into the library of that same world, and its result is what a
 * test passes on to AddBox.
 */
#pragma once
// A small world for render tests: a camera at z = -3 looking along +z at the origin, and boxes.
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace sb::test {

inline const Color kBackground{0.f, 0.f, 1.f, 1.f};
inline const Color kRed{1.f, 0.f, 0.f, 1.f};
inline const Color kGreen{0.f, 1.f, 0.f, 1.f};

struct RenderTestScene {
  World world;

  RenderTestScene() {
    GameObject& o = world.CreateObject("Camera");
    o.transform().SetPosition({0.f, 0.f, -3.f});
    Camera& camera = o.AddComponent<Camera>();
    camera.backgroundColor = kBackground;
    camera.fieldOfView = 60.f;
  }

  // Unlit by default, so lights have no say in the colour a test expects.
  std::shared_ptr<Material> AddMaterial(const std::string& name, Color color, ShaderKind shader = ShaderKind::Unlit) {
    return MaterialLibrary::Of(world).Add({name, color, shader});
  }

  // Despite the name, another mesh can be asked for by its library name. The returned reference
  // lets a test adjust the renderer and its transform afterwards.
  MeshRenderer& AddBox(Vec3 position, std::shared_ptr<Material> material, const char* mesh = "box",
                       GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject("Box", parent);
    o.transform().SetPosition(position);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetSharedMaterial(std::move(material));
    return r;
  }
};

}  // namespace sb::test
