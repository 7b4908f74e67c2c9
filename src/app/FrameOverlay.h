#pragma once
// The frame-time overlay of a windowed game (F3): frames per second with the slowest recent frame,
// live objects and physics bodies, in a small dark panel in the top-left corner.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Batch2D.h"
#include "platform/render/PixelSize.h"
#include "platform/ui/TextLayout.h"

namespace sb {

class World;

class FrameOverlay {
 public:
  void Toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  // The wall-clock length of the frame just run.
  void RecordFrame(float seconds);
  // The lines the panel shows, one per line.
  std::string Describe(World& world) const;
  void Draw(World& world, Batch2D& batch, PixelSize framebuffer);

 private:
  static constexpr std::size_t kWindow = 60;  // frames averaged
  bool shown_ = false;
  std::array<float, kWindow> frames_{};
  std::size_t recorded_ = 0;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace sb
