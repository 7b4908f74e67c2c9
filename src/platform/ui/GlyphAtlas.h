#pragma once
// The glyphs of one font baked at one pixel size into one texture (one coverage byte a pixel).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"
#include "platform/ui/CanvasSpace.h"

namespace sb {

struct Glyph {
  Rect box;         // atlas pixels around the pen on the baseline, y up
  Vec2 uvMin{0.f};  // texture rectangle of the box
  Vec2 uvMax{0.f};
  float advance = 0;  // atlas pixels to the next pen position
};

class GlyphAtlas {
 public:
  GlyphAtlas(int pixelSize, std::shared_ptr<Texture> texture, std::unordered_map<uint32_t, Glyph> glyphs)
      : pixelSize_(pixelSize), texture_(std::move(texture)), glyphs_(std::move(glyphs)) {}

  // The em size the glyphs were baked at.
  int pixelSize() const { return pixelSize_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The glyph of a Unicode code point; null when the atlas lacks it.
  const Glyph* Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
  }

 private:
  int pixelSize_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace sb
