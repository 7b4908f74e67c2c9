#pragma once
// A directional light shining along its transform's +z, plus the scene's ambient light. The
// first live light lights the frame; with none, colours show as authored (full ambient).
//
//   { "type": "Light", "color": "#fff4e0", "intensity": 1, "ambient": [0.4, 0.4, 0.45], "rim": 0.3 }
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class Light : public Component {
  SB_COMPONENT(Light)

 public:
  static void Reflect(ClassBuilder<Light>& b);
  static Light* main(World& world);

  Color color{1.f, 1.f, 1.f, 1.f};
  float intensity = 1.f;
  Color ambient{0.4f, 0.4f, 0.4f, 1.f};
  // A little light along the silhouettes, which lifts shapes off the background.
  float rim = 0.3f;

  // The way the light travels, in world space.
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sb
