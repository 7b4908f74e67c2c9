#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ui/Catalog.h"
#include "platform/ui/EnumField.h"

namespace sb {

namespace {
using Mat2 = glm::mat2;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The order must match TextAnchor, because Read casts the index of the name straight to the enum.
constexpr std::array<const char*, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void FieldCodec<TextAnchor>::Read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx) {
  v = TextAnchor(ReadEnumIndex(j, ctx, kAnchorNames));
}

const std::string& Text::shownText() { return Catalog::Of(world()).Lookup(text); }

void Text::Draw(Batch2D& batch, const CanvasNode& node) {
  const Color c = Faded(color, node.alpha);
  if (text.empty() || c.a <= 0.f || fontSize <= 0.f) return;
  FontChain fonts = UiAssets::Of(world()).ChainFor(font.font.get());
  if (fonts.count == 0) return;
  // Pixels per unit up the text: the size the glyphs will be seen at.
  float unitPixels = glm::length(Vec2(node.toPixels[1]));
  if (fontSize * unitPixels < 1.f) return;
  TextLayoutDef def{shownText(), fontSize, alignment, node.rect};
  // The size that fits is worked out again only when the text, its size or its box change.
  Fitted asked{fontSize, node.rect.size(), unitPixels};
  if (def.text != fittedText_ || !(asked == fitted_)) {
    bool fits = true;
    fittedSize_ = FitFontSize(fonts, fontSize * unitPixels, def, kMinFitScale, fits, glyphs_);
    fittedText_.assign(def.text);
    fitted_ = asked;
  }
  def.fontSize = fittedSize_;
  // A text drawn smaller takes the glyphs of its own size.
  LayoutText(fonts, def.fontSize * unitPixels, def, glyphs_);
  float pixelsPerUnit = glm::length(Vec2(node.toPixels[0]));
  if (shadowColor.a > 0.f) AddGlyphs(batch, node, Mat2(node.toPixels) * shadowOffset, Faded(shadowColor, c.a));
  if (outlineColor.a > 0.f && outlineWidth > 0.f) {
    // Eight copies around the text thicken it into an outline: cheap, and enough for a few pixels.
    float r = std::max(outlineWidth * pixelsPerUnit, 1.f);
    for (int i = 0; i < 8; ++i) {
      float angle = float(i) * 0.785398f;
      AddGlyphs(batch, node, r * Vec2(std::cos(angle), std::sin(angle)), Faded(outlineColor, c.a));
    }
  }
  AddGlyphs(batch, node, Vec2(0.f), c);
}

void Text::AddGlyphs(Batch2D& batch, const CanvasNode& node, Vec2 pixelOffset, Color tint) {
  for (const PlacedGlyph& g : glyphs_) {
    Quad2D quad = QuadOf(node.toPixels, g.box);
    for (Vec2& corner : quad.corners) corner += pixelOffset;
    quad.uvMin = g.uvMin, quad.uvMax = g.uvMax;
    batch.AddQuad(quad, tint, g.atlas->texture());
  }
}

}  // namespace sb
