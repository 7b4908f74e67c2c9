#pragma once
// A RenderDevice that draws nothing and keeps what it was given: headless runs without a GL
// context, and tests of what the Renderer gathers. Draw calls are counted as the GL backend would.
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sb {

class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(PixelSize size = {540, 960}) : size_(size) {}

  void SetSize(PixelSize size) override { size_ = size; }
  PixelSize size() const override { return size_; }
  void BeginFrame(const FrameSetup& frame) override;
  void DrawMeshes(std::span<const MeshBatch> batches, std::span<const MeshInstance> instances) override;
  void DrawParticles(std::span<const ParticleInstance> particles) override;
  void Draw2D(const Batch2D& batch) override;
  void EndFrame() override {}
  const FrameStats& stats() const override { return stats_; }
  // A picture of the clear colour only.
  Image ReadPixels() override;
  void BlitToScreen(PixelSize) override {}
  void Finish() override {}

  // The last frame as received.
  const FrameSetup& frame() const { return frame_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }
  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<ParticleInstance>& particles() const { return particles_; }
  int frames() const { return frames_; }

 private:
  PixelSize size_;
  FrameSetup frame_;
  FrameStats stats_;
  std::vector<MeshBatch> batches_;
  std::vector<MeshInstance> instances_;
  std::vector<ParticleInstance> particles_;
  int frames_ = 0;
};

}  // namespace sb
