#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

namespace sb {

namespace {
// Rounds to nearest instead of cutting off: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(const TextureDef& def) : def_(def) {
  SB_ASSERT(def.width > 0 && def.height > 0, "Texture: size must be positive; a side below 1 is made 1");
  def_.width = std::max(def.width, 1), def_.height = std::max(def.height, 1);
  pixels_.assign(size_t(def_.width) * def_.height * bytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::Create(const TextureDef& def) { return std::make_shared<Texture>(def); }

std::shared_ptr<Texture> Texture::Create(const TextureDef& def, std::span<const uint8_t> pixels) {
  auto texture = Create(def);
  texture->SetPixels(pixels);
  return texture;
}

bool Texture::Inside(int x, int y) const {
  bool inside = x >= 0 && y >= 0 && x < def_.width && y < def_.height;
  SB_ASSERT(inside, "Texture: pixel outside the texture; nothing is written, transparent black is read");
  SB_ASSERT(!pixels_.empty(),
            "Texture: its pixels were freed after upload; nothing is written, transparent black is read");
  return inside && !pixels_.empty();
}

size_t Texture::Offset(int x, int y) const { return (size_t(y) * def_.width + x) * bytesPerPixel(); }

void Texture::SetPixel(int x, int y, Color c) {
  if (!Inside(x, y)) return;
  uint8_t* p = &pixels_[Offset(x, y)];
  if (def_.format == TextureFormat::Coverage8) {
    p[0] = ToByte(c.a);
  } else {
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  }
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return {0.f, 0.f, 0.f, 0.f};
  const uint8_t* p = &pixels_[Offset(x, y)];
  if (def_.format == TextureFormat::Coverage8) return {1.f, 1.f, 1.f, p[0] / 255.f};
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::span<const uint8_t> pixels) {
  size_t bytes = size_t(def_.width) * def_.height * bytesPerPixel();
  SB_ASSERT(pixels.size() == bytes,
            "Texture::SetPixels: expected width * height * bytes-per-pixel bytes; nothing is written");
  if (pixels.size() != bytes) return;
  pixels_.assign(pixels.begin(), pixels.end());
  ++version_;
}

void Texture::Resize(int width, int height) {
  SB_ASSERT(width > 0 && height > 0, "Texture::Resize: size must be positive; the texture stays as it is");
  if (width <= 0 || height <= 0) return;
  def_.width = width, def_.height = height;
  pixels_.assign(size_t(width) * height * bytesPerPixel(), 0);
  ++version_;
}

void Texture::Uploaded() {
  if (def_.keepPixels) return;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

}  // namespace sb
