#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

namespace sb {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(const TextureDef& def) : def_(def) {
  SB_ASSERT(def.width > 0 && def.height > 0, "Texture: size must be positive; a side below 1 is made 1");
  def_.width = std::max(def.width, 1), def_.height = std::max(def.height, 1);
  pixels_.assign(size_t(def_.width) * def_.height * 4, 0);
}

std::shared_ptr<Texture> Texture::Create(const TextureDef& def) { return std::make_shared<Texture>(def); }

std::shared_ptr<Texture> Texture::Create(const TextureDef& def, std::span<const uint8_t> rgba) {
  auto texture = Create(def);
  texture->SetPixels(rgba);
  return texture;
}

bool Texture::Inside(int x, int y) const {
  bool inside = x >= 0 && y >= 0 && x < def_.width && y < def_.height;
  SB_ASSERT(inside, "Texture: pixel outside the texture; nothing is written, transparent black is read");
  return inside;
}

size_t Texture::Offset(int x, int y) const { return (size_t(y) * def_.width + x) * 4; }

void Texture::SetPixel(int x, int y, Color c) {
  if (!Inside(x, y)) return;
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return {0.f, 0.f, 0.f, 0.f};
  const uint8_t* p = &pixels_[Offset(x, y)];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::span<const uint8_t> rgba) {
  SB_ASSERT(rgba.size() == pixels_.size(), "Texture::SetPixels: expected width * height * 4 bytes; nothing is written");
  if (rgba.size() != pixels_.size()) return;
  pixels_.assign(rgba.begin(), rgba.end());
  ++version_;
}

void Texture::Resize(int width, int height) {
  SB_ASSERT(width > 0 && height > 0, "Texture::Resize: size must be positive; the texture stays as it is");
  if (width <= 0 || height <= 0) return;
  def_.width = width, def_.height = height;
  pixels_.assign(size_t(width) * height * 4, 0);
  ++version_;
}

}  // namespace sb
