#pragma once
// The OpenGL drawing backend (3.3 core or ES 3.0): instanced lit meshes, one instanced draw for all
// particles, then the 2D batch, into its own framebuffer. Needs a current context (EglContext, SdlWindow).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sb {

class GlFramebuffer;
class GraphicsContext;
class GlMeshCache;
class GlProgram;
class GlTextureCache;

struct GlRenderDeviceDef {
  PixelSize size{540, 960};
  int samples = 0;  // multisampling of the 3D scene; 0 or 1 for none
  // The 3D scene is drawn at no more pixels than this (0: at the screen's size) and stretched,
  // bilinearly, to the screen; the UI on top is drawn at the screen's own resolution. A software
  // rasterizer's cost is its pixels: 540 x 960's worth keeps a big screen's frame near a small one's.
  long scenePixelBudget = 540L * 960L;
  // The finished picture goes straight into the current context's window framebuffer, with no
  // full-size offscreen copy: one copy and a screen's worth of memory less. Its pixels are read
  // from a frame drawn offscreen on purpose (DrawOffscreen).
  bool toWindow = false;
};

class GlRenderDevice final : public RenderDevice {
 public:
  // Draws with `context` (made current here; it must outlive the device). Null with `error`
  // saying why when the context is too old or a shader fails.
  static std::unique_ptr<GlRenderDevice> Create(GraphicsContext& context, const GlRenderDeviceDef& def,
                                                std::string& error);
  ~GlRenderDevice() override;

  void SetSize(PixelSize size) override;
  PixelSize size() const override { return size_; }
  PixelSize sceneSize() const override;
  void BeginFrame(const FrameSetup& frame) override;
  void DrawMeshes(std::span<const MeshBatch> batches, std::span<const MeshInstance> instances) override;
  void DrawParticles(std::span<const ParticleInstance> particles) override;
  void BeginOverlay() override;
  void Draw2D(const Batch2D& batch) override;
  void EndFrame() override;
  const FrameStats& stats() const override { return stats_; }
  Image ReadPixels() override;
  bool drawsToWindow() const override { return toWindow_; }
  void DrawOffscreen(bool on) override;
  void BlitToScreen(PixelSize drawable) override;
  void Finish() override;

 private:
  GlRenderDevice();
  bool Init(const GlRenderDeviceDef& def, std::string& error);
  void CreateBuffers();
  bool Resize(PixelSize size, std::string& error);
  bool Scaled() const { return sceneSize() != size_; }
  // The picture is drawn into the window's framebuffer (not into an offscreen one) this frame.
  bool Windowed() const { return toWindow_ && !offscreen_; }
  bool ResizeScreen(std::string& error);
  void BindPicture() const;
  void Stretch();
  size_t FindVeil(const Batch2D& batch) const;
  void SetVeil(Color veil);
  void DrawRuns(const Batch2D& batch, size_t from, size_t to);
  // The single-sampled framebuffer holding the finished picture at size() (0: the window's).
  unsigned Picture() const;
  void SetCommonState();
  void BindInstances(uint32_t first);
  bool CreateMeshPrograms(std::string& error);
  const GlProgram& MeshProgram(const MeshBatch& batch) const;
  static void SetSurface(const GlProgram& program, const Surface& surface);
  static void Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes);

  std::unique_ptr<GlFramebuffer> scene_;   // 3D: colour and depth, within the pixel budget
  std::unique_ptr<GlFramebuffer> screen_;  // the scene stretched, then the UI; scaled and offscreen only
  PixelSize size_;
  long scenePixelBudget_ = 0;
  int samples_ = 0;
  bool toWindow_ = false;
  bool offscreen_ = false;  // DrawOffscreen: a window's device drawing for ReadPixels
  bool overlayBegun_ = false;
  bool stretchPending_ = false;  // the overlay has begun but the scene is not stretched yet
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  std::array<std::unique_ptr<GlProgram>, 7> meshPrograms_;  // unlit, then lit with each SurfacePattern
  std::unique_ptr<GlProgram> particleProgram_, program2D_, coverage2D_, stretchProgram_;
  unsigned instanceBuffer_ = 0, particleArray_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
  unsigned array2D_ = 0, buffer2D_ = 0, emptyArray_ = 0;
  size_t instanceCapacity_ = 0, particleCapacity_ = 0, capacity2D_ = 0;
  FrameSetup frame_;
  FrameStats stats_;
};

}  // namespace sb
