#pragma once
// The root of a screen of UI: its children are placed in canvas units on a reference-sized canvas
// (1080 x 1920 by default) that is scaled to fit the framebuffer and centred; other aspect ratios
// leave bars. Canvases on the Background layer are meant to be drawn before the 3D scene.
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasSpace.h"

namespace sb {

enum class CanvasLayer { Background, Overlay };

template <>
struct FieldCodec<CanvasLayer> {
  static void Read(CanvasLayer& v, const nlohmann::json& j, LoadContext& ctx);
};

class Canvas : public Component {
  SB_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1080.f, 1920.f};
  int sortOrder = 0;  // higher draws later, on top, within a layer
  CanvasLayer layer = CanvasLayer::Overlay;

  static void Reflect(ClassBuilder<Canvas>& c) {
    c.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("layer", &Canvas::layer);
  }

  CanvasLayout Layout(PixelSize framebuffer) const { return CanvasLayout::Fit(referenceResolution, framebuffer); }
  // The whole canvas around its centre, in canvas units.
  Rect rect() const { return {-referenceResolution * 0.5f, referenceResolution * 0.5f}; }
};

}  // namespace sb
