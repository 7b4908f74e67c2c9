#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ui/EnumField.h"

namespace sb {

namespace {
using Mat2 = glm::mat2;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

constexpr std::array<const char*, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void FieldCodec<TextAnchor>::Read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx) {
  v = TextAnchor(ReadEnumIndex(j, ctx, kAnchorNames));
}

void Text::Draw(Batch2D& batch, const CanvasNode& node) {
  const Color c = Faded(color, node.alpha);
  if (text.empty() || c.a <= 0.f || fontSize <= 0.f) return;
  Font* f = font.font ? font.font.get() : UiAssets::Of(world()).DefaultFont();
  if (!f) return;
  // Pixels per unit up the text: the size the glyphs will be seen at.
  float pixels = fontSize * glm::length(Vec2(node.toPixels[1]));
  if (pixels < 1.f) return;
  const GlyphAtlas& atlas = f->AtlasFor(pixels);
  LayoutText(*f, atlas, {text, fontSize, alignment, node.rect}, glyphs_);
  float pixelsPerUnit = glm::length(Vec2(node.toPixels[0]));
  if (shadowColor.a > 0.f) AddGlyphs(batch, node, atlas, Mat2(node.toPixels) * shadowOffset, Faded(shadowColor, c.a));
  if (outlineColor.a > 0.f && outlineWidth > 0.f) {
    // Eight copies around the text thicken it into an outline: cheap, and enough for a few pixels.
    float r = std::max(outlineWidth * pixelsPerUnit, 1.f);
    for (int i = 0; i < 8; ++i) {
      float angle = float(i) * 0.785398f;
      AddGlyphs(batch, node, atlas, r * Vec2(std::cos(angle), std::sin(angle)), Faded(outlineColor, c.a));
    }
  }
  AddGlyphs(batch, node, atlas, Vec2(0.f), c);
}

void Text::AddGlyphs(Batch2D& batch, const CanvasNode& node, const GlyphAtlas& atlas, Vec2 pixelOffset, Color tint) {
  for (const PlacedGlyph& g : glyphs_) {
    Quad2D quad = QuadOf(node.toPixels, g.box);
    for (Vec2& corner : quad.corners) corner += pixelOffset;
    quad.uvMin = g.uvMin, quad.uvMax = g.uvMax;
    batch.AddQuad(quad, tint, atlas.texture());
  }
}

}  // namespace sb
