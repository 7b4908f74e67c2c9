#pragma once
// Makes the physics components known to scene files by name, and reads the scene's "physics"
// section:  "physics": { "gravity": [0, -9.81, 0], "ignore": [[layerA, layerB], ...] }

namespace sb {

void RegisterPhysicsClasses();

}  // namespace sb
