#include "platform/render/Texture.h"

#include <cmath>
#include <stdexcept>

namespace sb {

namespace {
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(const TextureDef& def) : def_(def) {
  if (def.width <= 0 || def.height <= 0) throw std::invalid_argument("Texture: size must be positive");
  pixels_.assign(size_t(def.width) * def.height * bytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::Create(const TextureDef& def) { return std::make_shared<Texture>(def); }

std::shared_ptr<Texture> Texture::Create(const TextureDef& def, std::span<const uint8_t> pixels) {
  auto texture = Create(def);
  texture->SetPixels(pixels);
  return texture;
}

size_t Texture::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= def_.width || y >= def_.height)
    throw std::out_of_range("Texture: pixel outside the texture");
  if (pixels_.empty()) throw std::logic_error("Texture: its pixels were freed after upload");
  return (size_t(y) * def_.width + x) * bytesPerPixel();
}

void Texture::SetPixel(int x, int y, Color c) {
  uint8_t* p = &pixels_[Offset(x, y)];
  if (def_.format == TextureFormat::Coverage8) {
    p[0] = ToByte(c.a);
  } else {
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  }
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  const uint8_t* p = &pixels_[Offset(x, y)];
  if (def_.format == TextureFormat::Coverage8) return {1.f, 1.f, 1.f, p[0] / 255.f};
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::span<const uint8_t> pixels) {
  size_t bytes = size_t(def_.width) * def_.height * bytesPerPixel();
  if (pixels.size() != bytes)
    throw std::invalid_argument("Texture::SetPixels: expected width * height * bytes-per-pixel bytes");
  pixels_.assign(pixels.begin(), pixels.end());
  ++version_;
}

void Texture::Resize(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("Texture: size must be positive");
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
