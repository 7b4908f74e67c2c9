#pragma once
// Draws a world: the first live camera's view of every live MeshRenderer, batched by mesh and
// material so that each pair costs one instanced draw call, lit by the first live Light; then all
// particles in one draw; then the 2D overlay (the UI). Objects outside the view are skipped, and
// small ones on screen use their mesh's coarser levels of detail.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Batch2D.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"

namespace sb {

class Camera;
class RenderScene;
class World;

class Renderer {
 public:
  // Adds 2D drawing to the frame, e.g. the UI canvas.
  using OverlayPass = std::function<void(World& world, Batch2D& batch)>;

  explicit Renderer(RenderDevice& device) : device_(device) {}

  // One frame into the device's framebuffer.
  void Render(World& world);
  // Draws throwaway frames with each kind of surface the world's materials have (shader, pattern,
  // transparency), a particle and both kinds of 2D, so that a driver's first-use work (a software
  // rasterizer compiles each program again for each state it meets) is done before a run needs it.
  void Prepare(World& world) {
    while (WarmUp(world)) {
    }
  }
  // The same a step at a time, for the idle time between a window's frames once the first is shown:
  // each call draws one throwaway frame (the first the particle, the 2D and the stretch; then one
  // kind of surface each); false once nothing is left.
  bool WarmUp(World& world);

  // Overlay passes run in the order added, after the particles are drawn.
  void AddOverlayPass(OverlayPass pass) { overlayPasses_.push_back(std::move(pass)); }
  // Background passes draw 2D right after the clear, behind every mesh (a menu's backdrop).
  void AddBackgroundPass(OverlayPass pass) { backgroundPasses_.push_back(std::move(pass)); }
  // 2D drawing for the next Render only, drawn after the overlay passes.
  Batch2D& overlay() { return overlay_; }

  RenderDevice& device() { return device_; }
  // Counts of the last frame: draw calls, instances, triangles, particles.
  const FrameStats& stats() const { return device_.stats(); }
  int culledRenderers() const { return culled_; }

  // The last frame as an image, or written to a PNG file (false with `error` when it cannot).
  Image Screenshot() { return device_.ReadPixels(); }
  bool SaveScreenshot(const std::string& path, std::string& error);
  // The same for a device that draws straight into a window, which keeps no picture to read: the
  // world's frame is drawn once more, offscreen, for the image.
  Image Screenshot(World& world);
  bool SaveScreenshot(World& world, const std::string& path, std::string& error);

 private:
  struct Item {
    const Mesh* mesh;
    uint64_t meshId, materialId;
    ShaderKind shader;
    bool transparent;
    Surface surface;
    MeshInstance instance;
  };

  FrameSetup SetupFrame(World& world, const Camera* camera) const;
  void GatherMeshes(RenderScene& scene, const FrameSetup& frame);
  void BuildBatches();
  void GatherParticles(RenderScene& scene);
  void DrawOverlay(World& world);
  void DrawBackground(World& world);
  void ListSurfaceKinds(World& world);
  static bool SavePng(const Image& image, const std::string& path, std::string& error);

  RenderDevice& device_;
  std::vector<OverlayPass> overlayPasses_;
  std::vector<OverlayPass> backgroundPasses_;
  Batch2D overlay_;
  std::vector<Item> items_;
  std::vector<uint32_t> order_;
  std::vector<MeshBatch> batches_;
  std::vector<MeshInstance> instances_;
  std::vector<ParticleInstance> particles_;
  int culled_ = 0;
  bool warnedNoCamera_ = false;
  std::shared_ptr<const Mesh> warmUpMesh_;
  std::vector<MeshBatch> warmUpKinds_;  // listed at the first WarmUp
  size_t warmUpStep_ = 0;
};

}  // namespace sb
