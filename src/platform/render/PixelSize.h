#pragma once
// A size in framebuffer or drawable pixels.
#include <algorithm>
#include <cmath>

namespace sb {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
  long area() const { return long(width) * long(height); }
};

// `size` scaled down, keeping its shape, to at most `budget` pixels (itself when it fits or the
// budget is 0): what the 3D scene is drawn at, so its cost does not grow with the screen.
inline PixelSize WithinPixelBudget(PixelSize size, long budget) {
  if (budget <= 0 || size.area() <= budget) return size;
  double k = std::sqrt(double(budget) / double(size.area()));
  return {std::max(1, int(std::floor(size.width * k + 0.5))), std::max(1, int(std::floor(size.height * k + 0.5)))};
}

}  // namespace sb
