#pragma once
// Softer motion for players who ask for it: camera shake, flashes and the background's brightening
// are toned down while the "ReducedMotion" preference is 1 or the game was started with
// --reduced-motion (which the app hands over as a MotionSettings service, leaving the stored
// preference alone).
namespace sb {

class World;

struct MotionSettings {
  bool reducedMotion = false;
};

bool ReducedMotion(World& world);

}  // namespace sb
