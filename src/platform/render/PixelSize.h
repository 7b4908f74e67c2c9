#pragma once
// A size in framebuffer or drawable pixels.

namespace sb {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace sb
