#include "platform/render/RenderScene.h"

#include <memory>

#include "platform/core/World.h"

namespace sb {

RenderScene& RenderScene::Of(World& world) {
  if (auto* scene = world.Get<RenderScene>()) return *scene;
  return world.Provide(std::make_unique<RenderScene>());
}

uint64_t RenderScene::NextParticleSeed(World& world) {
  Random peek = world.random();  // a copy: the world's own stream does not move
  uint64_t base = peek.NextU32();
  return base ^ (++particleSeeds_ * 0x9E3779B97F4A7C15ull);
}

}  // namespace sb
