#pragma once
// What the UI draws on top of the 3D frame: textured, tinted triangles in a 2D view space whose
// origin is the bottom-left corner of the framebuffer, y up. Consecutive shapes with the same
// texture share one draw call; later shapes draw over earlier ones, alpha blended, no scissor.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace sb {

struct Vertex2D {
  Vec2 position{0.f};
  Vec2 uv{0.f};
  Color color;
};

// A quad by its four corners (bottom left, bottom right, top right, top left) and the texture
// rectangle mapped onto it; rotated or scaled quads are just other corners.
struct Quad2D {
  Vec2 corners[4];
  Vec2 uvMin{0.f, 0.f};
  Vec2 uvMax{1.f, 1.f};
  static Quad2D FromRect(Vec2 min, Vec2 max);
  // The point at (s, t) in 0..1 across and up the quad.
  Vec2 At(float s, float t) const;
  Vec2 UvAt(float s, float t) const;
};

struct RadialFill {
  float amount = 1.f;        // 0..1 of a full turn
  float startDegrees = 0.f;  // 0 is the top of the quad, 90 the right
  bool clockwise = true;
};

class Batch2D {
 public:
  struct Run {
    std::shared_ptr<Texture> texture;  // null: plain colour
    uint32_t first = 0;                // first vertex
    uint32_t count = 0;                // vertices, three per triangle
  };

  void AddQuad(const Quad2D& quad, Color color, const std::shared_ptr<Texture>& texture = nullptr);
  // The part of the quad swept by a clock hand turning `fill.amount` of a turn around its centre.
  void AddRadialQuad(const Quad2D& quad, const RadialFill& fill, Color color,
                     const std::shared_ptr<Texture>& texture = nullptr);
  // Any triangles (three vertices each), e.g. glyphs or other fills built by the caller.
  void AddTriangles(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture = nullptr);
  // Empties the batch, keeping its memory.
  void Clear();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  bool empty() const { return vertices_.empty(); }

 private:
  void UseTexture(const std::shared_ptr<Texture>& texture);
  void Push(const Vertex2D& v);

  std::vector<Vertex2D> vertices_;
  std::vector<Run> runs_;
};

}  // namespace sb
