#pragma once
// An RGBA8 picture in memory, rows from the top (as in a PNG file): screenshots and readbacks.
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // x from the left, y from the top.
  Rgba8 Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 c);
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }

  // Writes a PNG file; false with `error` set when it cannot.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace sb
