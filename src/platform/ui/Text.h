#pragma once
// A UI text: UTF-8 string, em size in canvas units, colour with alpha and alignment in its rect.
// The string is English and shown in the player's language (Catalog); a text that would overflow
// its rect is drawn smaller, down to kMinFitScale of its size, and wraps again at each step.
// Not a raycast target unless asked, so labels never swallow presses meant for what is under them.
// An outline and a drop shadow (off while their colours are transparent) keep text readable on a
// busy, moving background; their alpha is scaled by the text's own, so fading text fades them too.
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
  Color outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.f;  // canvas units; drawn at least one pixel wide when set
  Color shadowColor{0.f, 0.f, 0.f, 0.f};
  Vec2 shadowOffset{0.f, -6.f};  // canvas units, y up

  Text() { raycastTarget = false; }
  static void Reflect(ClassBuilder<Text>& c) {
    ReflectGraphic(c);
    c.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
  }

  void Draw(Batch2D& batch, const CanvasNode& node) override;

  // The string as shown: the current language's entry for `text`.
  const std::string& shownText();
  static constexpr float kMinFitScale = 0.6f;

 private:
  void AddGlyphs(Batch2D& batch, const CanvasNode& node, Vec2 pixelOffset, Color tint);

  std::vector<PlacedGlyph> glyphs_;  // scratch, kept to spare allocations
  struct Fitted {
    float fontSize = 0;
    Vec2 box{0.f};
    float unitPixels = 0;
    bool operator==(const Fitted&) const = default;
  };
  Fitted fitted_;           // what the fitted size was worked out for
  std::string fittedText_;  // the string shown then
  float fittedSize_ = 0;
};

}  // namespace sb
