/*
 * Registers the physics components and a reader for the scene's physics section. The reader hands
 * each setting to the loading world's PhysicsWorld as soon as it is read, so a key left out keeps
 * its current value. Ignored pairs only add to the matrix; nothing here clears one.
 */
#include "platform/physics/PhysicsClasses.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sb {
namespace {

// The type test comes first, so a string or 1.5 fails before any conversion; 31 passes, 32 fails.
int ReadLayer(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() >= PhysicsWorld::kLayerCount)
    ctx.Fail("a layer number 0..31");
  return j.get<int>();
}

void ReadIgnore(const nlohmann::json& j, LoadContext& ctx, PhysicsWorld& physics) {
  if (!j.is_array()) ctx.Fail("an array of layer pairs [[a, b], ...]");
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    if (!j[i].is_array() || j[i].size() != 2) ctx.Fail("a layer pair [a, b]");
    int a, b;
    {
      // A block per element ends the first scope before the second opens.
      LoadContext::Scope first(ctx, std::size_t(0));
      a = ReadLayer(j[i][0], ctx);
    }
    {
      LoadContext::Scope second(ctx, std::size_t(1));
      b = ReadLayer(j[i][1], ctx);
    }
    physics.IgnoreLayerCollision(a, b);
  }
}

void ReadPhysicsSection(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("an object with \"gravity\" and/or \"ignore\"");
  // In() creates the physics on first use, so the section can be read before any collider exists.
  PhysicsWorld& physics = PhysicsWorld::In(ctx.world());
  for (auto& [key, value] : j.items()) {
    LoadContext::Scope s(ctx, key);
    if (key == "gravity") {
      Vec3 g;
      FieldCodec<Vec3>::Read(g, value, ctx);
      physics.SetGravity(g);
    } else if (key == "ignore") {
      ReadIgnore(value, ctx, physics);
    } else {
      ctx.Fail("\"gravity\" or \"ignore\"");
    }
  }
}

}  // namespace

void RegisterPhysicsClasses() {
  ClassRegistry::Add<BoxCollider>();
  ClassRegistry::Add<SphereCollider>();
  ClassRegistry::Add<Rigidbody>();
  Scene::RegisterSection("physics", ReadPhysicsSection);
}

}  // namespace sb
