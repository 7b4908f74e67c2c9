#include "platform/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/Assert.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC  // private copy: other modules may link their own stb
#include <stb_image_write.h>

namespace sb {

Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4, 0) {
  SB_ASSERT(width >= 0 && height >= 0, "Image: negative size; a side below 0 is made 0");
}

Rgba8 Image::Pixel(int x, int y) const {
  SB_ASSERT(Inside(x, y), "Image::Pixel outside the image; reads as transparent black");
  if (!Inside(x, y)) return {};
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
  SB_ASSERT(Inside(x, y), "Image::SetPixel outside the image; nothing is written");
  if (!Inside(x, y)) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

bool Image::SavePng(const std::string& path, std::string& error) const {
  if (empty()) return error = "render: cannot save an empty image to " + path, false;
  // stb's own file writer ignores failed writes: a full disk would leave an empty file and no word.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return error = "render: cannot write " + path + ": " + std::strerror(errno), false;
  struct Sink {
    std::FILE* file;
    int error = 0;
  } sink{file};
  auto write = [](void* context, void* data, int size) {
    auto& s = *static_cast<Sink*>(context);
    if (!s.error && std::fwrite(data, 1, std::size_t(size), s.file) != std::size_t(size)) s.error = errno;
  };
  bool encoded = stbi_write_png_to_func(write, &sink, width_, height_, 4, pixels_.data(), width_ * 4) != 0;
  if (std::fflush(file) != 0 && !sink.error) sink.error = errno;
  if (std::fclose(file) != 0 && !sink.error) sink.error = errno;
  if (encoded && !sink.error) return true;
  error = "render: cannot write " + path + (sink.error ? std::string(": ") + std::strerror(sink.error) : "");
  return false;
}

}  // namespace sb
