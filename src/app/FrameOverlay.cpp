/*
 * Measures recent frames and shows the figures as text. RecordFrame fills a ring of frame times,
 * while Draw folds in the profile's phase times, sizes the panel, and lays out and draws the text
 * from Describe. Phase times are thus smoothed by Draw while the overlay is shown and a font is at
 * hand, whereas frame times depend on the caller of RecordFrame.
 */
#include "app/FrameOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiAssets.h"

namespace sb {

// recorded_ keeps counting and the remainder picks the slot, so the 61st frame overwrites the
// first.
void FrameOverlay::RecordFrame(float seconds) { frames_[recorded_++ % kWindow] = seconds; }

void FrameOverlay::RecordPhases(const FrameProfile& profile) {
  if (profile.frames() == 0) return;
  std::size_t n = profile.phaseCount();
  // A changed phase count means the old averages may belong to other phases, so all of them
  // restart from the last frame's times.
  bool fresh = phaseMicros_.size() != n;
  phaseMicros_.resize(n);
  // An exponential average with the memory of the fps window: steady enough to read, quick to follow.
  constexpr double kKeep = 1.0 - 1.0 / double(kWindow);
  for (std::size_t i = 0; i < n; ++i) {
    double last = profile.lastMicros(i);
    // With a window of 60, an average of 600 and a new time of 1200 give 590 + 20 = 610
    // microseconds.
    phaseMicros_[i] = fresh ? last : phaseMicros_[i] * kKeep + last * (1.0 - kKeep);
  }
}

std::string FrameOverlay::Describe(World& world) const {
  // Until the ring has filled once, just the first n slots hold real times.
  std::size_t n = std::min(recorded_, kWindow);
  float total = 0.f, slowest = 0.f;
  for (std::size_t i = 0; i < n; ++i) total += frames_[i], slowest = std::max(slowest, frames_[i]);
  // Frames divided by total time, not a mean of rates: frames of 10 ms and 30 ms give 2 / 0.04 =
  // 50 fps.
  float fps = total > 0.f ? float(n) / total : 0.f;
  const PhysicsWorld* physics = world.Get<PhysicsWorld>();
  std::size_t bodies = physics ? physics->bodyCount() : 0;
  char line[160];
  if (n == 0)  // headless: frames are not timed
    std::snprintf(line, sizeof line, "fps: not timed\nobjects %zu\nbodies %zu", world.objectCount(), bodies);
  else
    std::snprintf(line, sizeof line, "%.1f fps (slowest %.1f ms)\nobjects %zu\nbodies %zu", fps, slowest * 1000.f,
                  world.objectCount(), bodies);
  std::string text = line;
  // The costliest phases first, so the line that matters is always on screen.
  const FrameProfile& profile = world.profile();
  // The profile's phase count may have changed since the last RecordPhases; the smaller count
  // keeps both lookups in range.
  std::size_t phases = std::min(phaseMicros_.size(), profile.phaseCount());
  std::vector<std::size_t> order(phases);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so phases with equal times keep the profile's order and do not swap lines.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return phaseMicros_[a] > phaseMicros_[b]; });
  for (std::size_t k = 0; k < std::min(phases, kPhasesShown); ++k) {
    std::size_t i = order[k];
    std::snprintf(line, sizeof line, "\n%-14.28s %6.2f ms", profile.phaseName(i).c_str(), phaseMicros_[i] / 1000.0);
    text += line;
  }
  return text;
}

// The 3 stands for the fps, objects and bodies lines; it must match what Describe prints, or the
// text will not fit the panel.
std::size_t FrameOverlay::lineCount() const { return 3 + std::min(phaseMicros_.size(), kPhasesShown); }

void FrameOverlay::Draw(World& world, Batch2D& batch, PixelSize framebuffer) {
  if (!shown_) return;
  Font* font = UiAssets::Of(world).DefaultFont();
  if (!font) return;
  // Sized for the frame: readable from a phone-sized window up.
  float size = std::max(14.f, float(framebuffer.height) / 48.f);
  // Must come before lineCount, which sizes the panel by the number of smoothed phases.
  RecordPhases(world.profile());
  float lines = float(lineCount());
  // y grows upwards, so the panel hangs from the framebuffer's height. At size 20 with nine lines
  // it is 360 wide and 20 * 11.4 = 228 high.
  Rect panel{{0.f, float(framebuffer.height) - size * (lines * 1.2f + 0.6f)}, {size * 18.f, float(framebuffer.height)}};
  batch.AddQuad(Quad2D::FromRect(panel.min, panel.max), {0.f, 0.f, 0.f, 0.65f});
  const GlyphAtlas& atlas = font->AtlasFor(size);
  Rect inner{panel.min + Vec2(size * 0.5f), panel.max - Vec2(size * 0.5f)};
  LayoutText(*font, atlas, {Describe(world), size, TextAnchor::UpperLeft, inner}, glyphs_);
  for (const PlacedGlyph& g : glyphs_) {
    Quad2D quad = Quad2D::FromRect(g.box.min, g.box.max);
    quad.uvMin = g.uvMin, quad.uvMax = g.uvMax;
    batch.AddQuad(quad, {1.f, 1.f, 1.f, 1.f}, atlas.texture());
  }
}

}  // namespace sb
