#pragma once
// A small texture made at run time (a gradient, a glyph atlas, a sprite): RGBA8, or one coverage
// byte a pixel drawn as white with that alpha (glyphs: a quarter of the memory). It lives in
// memory; the renderer uploads it when first drawn and again whenever its pixels change, and a
// texture made with keepPixels off lets go of its memory once uploaded. Pixel row 0 is the bottom
// row: texture coordinate v = 0.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };
enum class TextureFormat { Rgba8, Coverage8 };

struct TextureDef {
  int width = 1;
  int height = 1;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFormat format = TextureFormat::Rgba8;
  bool keepPixels = true;  // false: the pixels are freed once the GPU holds them (never edited again)
};

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Starts transparent black.
  static std::shared_ptr<Texture> Create(const TextureDef& def);
  // `pixels` holds width * height * bytesPerPixel() bytes, row 0 first.
  static std::shared_ptr<Texture> Create(const TextureDef& def, std::span<const uint8_t> pixels);

  int width() const { return def_.width; }
  int height() const { return def_.height; }
  TextureFilter filter() const { return def_.filter; }
  TextureWrap wrap() const { return def_.wrap; }
  TextureFormat format() const { return def_.format; }
  int bytesPerPixel() const { return def_.format == TextureFormat::Rgba8 ? 4 : 1; }

  // Colours are clamped to 0..1 and stored with 8 bits per channel (coverage keeps the alpha).
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void SetPixels(std::span<const uint8_t> pixels);
  // Same as creating anew, but keeps the object (and whoever holds it).
  void Resize(int width, int height);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes with every edit, so the renderer knows when to upload again.
  uint64_t version() const { return version_; }
  // Called by the renderer once the GPU holds the pixels: frees them unless keepPixels is on.
  // Editing a texture whose pixels are gone is an error.
  void Uploaded();
  bool hasPixels() const { return !pixels_.empty(); }

  explicit Texture(const TextureDef& def);

 private:
  bool Inside(int x, int y) const;  // asserts that it is
  size_t Offset(int x, int y) const;

  TextureDef def_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace sb
