#include "app/FrameOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiAssets.h"

namespace sb {

void FrameOverlay::RecordFrame(float seconds) { frames_[recorded_++ % kWindow] = seconds; }

std::string FrameOverlay::Describe(World& world) const {
  std::size_t n = std::min(recorded_, kWindow);
  float total = 0.f, slowest = 0.f;
  for (std::size_t i = 0; i < n; ++i) total += frames_[i], slowest = std::max(slowest, frames_[i]);
  float fps = total > 0.f ? float(n) / total : 0.f;
  const PhysicsWorld* physics = world.Get<PhysicsWorld>();
  std::size_t bodies = physics ? physics->bodyCount() : 0;
  char text[160];
  if (n == 0)  // headless: frames are not timed
    std::snprintf(text, sizeof text, "fps: not timed\nobjects %zu\nbodies %zu", world.objectCount(), bodies);
  else
    std::snprintf(text, sizeof text, "%.1f fps (slowest %.1f ms)\nobjects %zu\nbodies %zu", fps, slowest * 1000.f,
                  world.objectCount(), bodies);
  return text;
}

void FrameOverlay::Draw(World& world, Batch2D& batch, PixelSize framebuffer) {
  if (!shown_) return;
  Font* font = UiAssets::Of(world).DefaultFont();
  if (!font) return;
  // Sized for the frame: readable from a phone-sized window up.
  float size = std::max(14.f, float(framebuffer.height) / 48.f);
  Rect panel{{0.f, float(framebuffer.height) - size * 4.2f}, {size * 15.f, float(framebuffer.height)}};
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
