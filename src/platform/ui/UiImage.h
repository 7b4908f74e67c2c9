#pragma once
// A UI image: a plain rectangle or a sprite, tinted by its colour. Filled images show the part of
// the rect swept clockwise (or counter-clockwise) from the top by fillAmount of a full turn, as a
// progress ring does. Scene type "UiImage" (render's Image is the pixel picture).
#include "platform/ui/Graphic.h"
#include "platform/ui/UiAssets.h"

namespace sb {

enum class ImageType { Simple, Filled };

template <>
struct FieldCodec<ImageType> {
  static void Read(ImageType& v, const nlohmann::json& j, LoadContext& ctx);
};

class UiImage : public Graphic {
  SB_COMPONENT(UiImage)
 public:
  SpriteAsset sprite;
  ImageType imageType = ImageType::Simple;  // not "type": scene files name the class with it
  float fillAmount = 1.f;                   // 0..1 of a turn, for Filled
  bool fillClockwise = true;

  static void Reflect(ClassBuilder<UiImage>& c) {
    ReflectGraphic(c);
    c.Field("sprite", &UiImage::sprite)
        .Field("imageType", &UiImage::imageType)
        .Field("fillAmount", &UiImage::fillAmount);
    c.Field("fillClockwise", &UiImage::fillClockwise);
  }

  void Draw(Batch2D& batch, const CanvasNode& node) override;
};

}  // namespace sb
