#pragma once
// A backend that takes part in the frame (physics, input, SDK events, the preference store).
// The world calls each system at fixed points of World::Tick, in the order they were added.

namespace sb {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Phase 1: after every FixedUpdate of one step: simulate and deliver contact events.
  virtual void FixedStep(World& world, float dt) {}
  // Phase 3: queued input and events handed over from other threads.
  virtual void DeliverEvents(World& world) {}
  // Phase 7, after pending destructions: commit what the frame changed.
  virtual void EndFrame(World& world) {}
};

}  // namespace sb
