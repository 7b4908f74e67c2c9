#include "platform/ui/UiImage.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/ui/EnumField.h"

namespace sb {

namespace {
// Listed in the order of ImageType, since Read casts the index to it.
constexpr std::array<const char*, 2> kTypeNames{"Simple", "Filled"};
}  // namespace

void FieldCodec<ImageType>::Read(ImageType& v, const nlohmann::json& j, LoadContext& ctx) {
  v = ImageType(ReadEnumIndex(j, ctx, kTypeNames));
}

void UiImage::Draw(Batch2D& batch, const CanvasNode& node) {
  const Color c{color.r, color.g, color.b, color.a * node.alpha};
  if (c.a <= 0.f) return;
  Quad2D quad = QuadOf(node.toPixels, node.rect);
  if (imageType == ImageType::Simple) return batch.AddQuad(quad, c, sprite.texture);
  batch.AddRadialQuad(quad, {Clamp01(fillAmount), 0.f, fillClockwise}, c, sprite.texture);
}

}  // namespace sb
