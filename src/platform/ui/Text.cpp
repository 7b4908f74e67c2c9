#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <array>

#include "platform/ui/EnumField.h"

namespace sb {

namespace {
constexpr std::array<const char*, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

void FieldCodec<TextAnchor>::Read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx) {
  v = TextAnchor(ReadEnumIndex(j, ctx, kAnchorNames));
}

void Text::Draw(Batch2D& batch, const CanvasNode& node) {
  if (text.empty() || color.a <= 0.f || fontSize <= 0.f) return;
  Font* f = font.font ? font.font.get() : UiAssets::Of(world()).DefaultFont();
  if (!f) return;
  // Pixels per unit up the text: the size the glyphs will be seen at.
  float pixels = fontSize * glm::length(Vec2(node.toPixels[1]));
  if (pixels < 1.f) return;
  const GlyphAtlas& atlas = f->AtlasFor(pixels);
  LayoutText(*f, atlas, {text, fontSize, alignment, node.rect}, glyphs_);
  for (const PlacedGlyph& g : glyphs_) {
    Quad2D quad = QuadOf(node.toPixels, g.box);
    quad.uvMin = g.uvMin, quad.uvMax = g.uvMax;
    batch.AddQuad(quad, color, atlas.texture());
  }
}

}  // namespace sb
