#pragma once
// A UI text: UTF-8 string, em size in canvas units, colour with alpha and alignment in its rect.
// Not a raycast target unless asked, so labels never swallow presses meant for what is under them.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAssets.h"

namespace sb {

template <>
struct FieldCodec<TextAnchor> {
  static void Read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx);
};

class Text : public Graphic {
  SB_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 40.f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontAsset font;  // none: the default UI font

  Text() { raycastTarget = false; }
  static void Reflect(ClassBuilder<Text>& c) {
    ReflectGraphic(c);
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font);
  }

  void Draw(Batch2D& batch, const CanvasNode& node) override;

 private:
  std::vector<PlacedGlyph> glyphs_;  // scratch, kept to spare allocations
};

}  // namespace sb
