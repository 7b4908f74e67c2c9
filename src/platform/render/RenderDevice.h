#pragma once
// The drawing backend under the Renderer: it owns the framebuffer (colour + depth) and draws what
// the Renderer has gathered. GlRenderDevice draws with OpenGL; NullRenderDevice only records, for
// tests and headless runs without a GL context.
#include <cstdint>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Image.h"
#include "platform/render/PixelSize.h"

namespace sb {

class Mesh;

enum class ShaderKind { Lit, Unlit };

// How a lit surface takes the light: a highlight and a procedural pattern drawn in the object's
// own axes, so sweets, walls and the table read as what they are by more than their colour.
enum class SurfacePattern { None, Wood, Brick, Rock, Waffle, Speckle };
struct Surface {
  float specular = 0.08f;  // highlight strength: 0 matte biscuit .. 1 wet candy
  float shininess = 16.f;  // highlight exponent: higher is smaller and sharper
  SurfacePattern pattern = SurfacePattern::None;
  float patternScale = 1.f;  // pattern cells per world unit, relative to the pattern's own size
  float patternShift = 0.f;  // cells the pattern is moved along x (to line wood up with planks)
};

// Camera and light of one frame, in world space.
struct FrameSetup {
  Color clearColor{0.f, 0.f, 0.f, 1.f};
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 lightDirection{0.f, -1.f, 0.f};   // the way the light travels
  Color lightColor{1.f, 1.f, 1.f, 1.f};  // already scaled by intensity
  Color ambient{0.2f, 0.2f, 0.2f, 1.f};
  float rim = 0.f;  // strength of the light along silhouettes
  Vec3 cameraPosition{0.f};
};

// One object: the top three rows of its (affine) model matrix, which is all the GPU needs and
// one vertex attribute less per vertex than a full matrix, and its colour.
struct MeshInstance {
  Vec4 rows[3] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
  Color color;

  static MeshInstance From(const Mat4& model, Color color) {
    Mat4 t = glm::transpose(model);
    return {{t[0], t[1], t[2]}, color};
  }
  Mat4 matrix() const { return glm::transpose(Mat4(rows[0], rows[1], rows[2], Vec4(0.f, 0.f, 0.f, 1.f))); }
};

// Instances [first, first + count) of the frame's instance array, drawn with one mesh and shader.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  ShaderKind shader = ShaderKind::Lit;
  bool transparent = false;
  Surface surface{};
  uint32_t first = 0;
  uint32_t count = 0;
};

// A camera-facing round sprite.
struct ParticleInstance {
  Vec3 position{0.f};
  float size = 1.f;
  Color color;
};

struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int triangles = 0;
  int particles = 0;
  int vertices2D = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Resizes the framebuffer (a no-op when unchanged); sizes below 1 pixel are raised to 1.
  virtual void SetSize(PixelSize size) = 0;
  // The picture's size: the screen's, which the UI, screenshots and input use.
  virtual PixelSize size() const = 0;
  // What the 3D scene is drawn at before it is stretched to size(): smaller on big screens.
  virtual PixelSize sceneSize() const { return size(); }

  // The phases of one frame, in this order; each phase may be left out. 2D drawn before
  // BeginOverlay is part of the scene (a backdrop); after it, it is drawn at the screen's size.
  // Either way a batch's positions are pixels of size().
  virtual void BeginFrame(const FrameSetup& frame) = 0;
  virtual void DrawMeshes(std::span<const MeshBatch> batches, std::span<const MeshInstance> instances) = 0;
  virtual void DrawParticles(std::span<const ParticleInstance> particles) = 0;
  virtual void BeginOverlay() {}
  virtual void Draw2D(const Batch2D& batch) = 0;
  virtual void EndFrame() = 0;

  // Counts of the last finished frame (or of the one being drawn, before EndFrame).
  virtual const FrameStats& stats() const = 0;
  // The framebuffer as RGBA8, rows from the top.
  virtual Image ReadPixels() = 0;
  // True when frames go straight into the window, whose pixels are gone once presented: a frame to
  // be read is then drawn with DrawOffscreen(true) (Renderer::Screenshot with a world does).
  virtual bool drawsToWindow() const { return false; }
  // While on, frames are drawn into an offscreen picture of size(), which ReadPixels reads.
  virtual void DrawOffscreen(bool on) { (void)on; }
  // Copies the framebuffer, stretched, onto the current context's default framebuffer.
  virtual void BlitToScreen(PixelSize drawable) = 0;
  // Waits until everything submitted is drawn (for timing; presenting or reading pixels waits anyway).
  virtual void Finish() = 0;
};

}  // namespace sb
