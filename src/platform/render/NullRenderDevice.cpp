/*
 * Records what it is asked to draw and counts it, without drawing. BeginFrame resets the counts
 * and the recorded lists, the draw calls fill them, and ReadPixels answers from the frame's clear
 * colour alone.
 */
#include "platform/render/NullRenderDevice.h"

#include <cmath>

#include "platform/render/Mesh.h"

namespace sb {

void NullRenderDevice::BeginFrame(const FrameSetup& frame) {
  frame_ = frame;
  stats_ = {};
  batches_.clear();
  instances_.clear();
  particles_.clear();
  ++frames_;
}

void NullRenderDevice::DrawMeshes(std::span<const MeshBatch> batches, std::span<const MeshInstance> instances) {
  // Copied, because a span does not own its elements and the accessors are read after this call.
  batches_.assign(batches.begin(), batches.end());
  instances_.assign(instances.begin(), instances.end());
  for (const MeshBatch& b : batches) {
    // Such batches remain in the recorded list but add nothing to the counts.
    if (b.count == 0 || !b.mesh) continue;
    ++stats_.drawCalls;
    stats_.meshInstances += int(b.count);
    // Three instances of a 12-triangle box add 36.
    stats_.triangles += int(b.count * b.mesh->triangleCount());
  }
}

void NullRenderDevice::DrawParticles(std::span<const ParticleInstance> particles) {
  particles_.assign(particles.begin(), particles.end());
  if (particles.empty()) return;
  ++stats_.drawCalls;
  stats_.particles += int(particles.size());
}

void NullRenderDevice::Draw2D(const Batch2D& batch) {
  for (const Batch2D::Run& run : batch.runs())
    if (run.count > 0) ++stats_.drawCalls;
  stats_.vertices2D += int(batch.vertices().size());
}

Image NullRenderDevice::ReadPixels() {
  Image image(size_.width, size_.height);
  // Rounds to the nearest step: 0.5 becomes 127.5, then 128.
  auto byte = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); };
  Color c = frame_.clearColor;
  Rgba8 clear{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  for (int y = 0; y < size_.height; ++y)
    for (int x = 0; x < size_.width; ++x) image.SetPixel(x, y, clear);
  return image;
}

}  // namespace sb
