#pragma once
// The frame-time overlay of a windowed game (F3): frames per second with the slowest recent frame,
// the costliest phases of the frame profile (smoothed over about kWindow frames), live objects and
// physics bodies, in a small dark panel in the top-left corner.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Batch2D.h"
#include "platform/render/PixelSize.h"
#include "platform/ui/TextLayout.h"

namespace sb {

class FrameProfile;
class World;

class FrameOverlay {
 public:
  void Toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  // The wall-clock length of the frame just run.
  void RecordFrame(float seconds);
  // Folds the profile's last closed frame into the smoothed phase times.
  void RecordPhases(const FrameProfile& profile);
  // The lines the panel shows, one per line.
  std::string Describe(World& world) const;
  void Draw(World& world, Batch2D& batch, PixelSize framebuffer);

 private:
  std::size_t lineCount() const;
  static constexpr std::size_t kWindow = 60;  // frames averaged
  static constexpr std::size_t kPhasesShown = 6;
  bool shown_ = false;
  std::array<float, kWindow> frames_{};
  std::size_t recorded_ = 0;
  std::vector<double> phaseMicros_;  // smoothed, by the profile's phase index
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace sb
