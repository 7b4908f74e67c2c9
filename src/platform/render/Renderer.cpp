#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"

namespace sb {

namespace {

// The six planes of the view volume (Gribb & Hartmann), normalised, pointing inwards.
struct Frustum {
  Vec4 planes[6];
  // With m as projection times view, its rows dotted with a world point give the clip coordinates.
  // A point is in view when -w <= x <= w, and likewise for y and z, so the planes are row 3 plus
  // and minus each other row. GLM indexes by column first, hence m[0][i] to m[3][i] for row i.
  explicit Frustum(const Mat4& m) {
    Vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row[3] + row[i];
      planes[2 * i + 1] = row[3] - row[i];
    }
    // Unit normals turn the plane value into a distance in world units, which Outside compares
    // with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Outside(Vec3 centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return true;
    return false;
  }
};

// The longest of the three axis columns: scales 1, 2 and 3 give 3. Without shear, a bounding
// sphere grown by it still encloses an unevenly scaled mesh.
float MaxScale(const Mat4& m) {
  return std::sqrt(
      std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void Renderer::Render(World& world) {
  RenderScene& scene = RenderScene::Of(world);
  const Camera* camera = Camera::main(world);
  if (!camera && !warnedNoCamera_) log::Warn("render: no live Camera in the world; drawing the overlay only");
  warnedNoCamera_ = !camera;
  // Camera and light, then clear to the camera's background.
  FrameSetup frame = SetupFrame(world, camera);
  device_.BeginFrame(frame);
  DrawBackground(world);
  items_.clear();
  particles_.clear();
  culled_ = 0;
  if (camera) {
    // Meshes: visible renderers, sorted into one instanced batch per (mesh, material).
    GatherMeshes(scene, frame);
    BuildBatches();
    device_.DrawMeshes(batches_, instances_);
    // Particles: every system's sprites in one draw.
    GatherParticles(scene);
    device_.DrawParticles(particles_);
  }
  // The 2D overlay on top, at the screen's own resolution.
  device_.BeginOverlay();
  DrawOverlay(world);
  device_.EndFrame();
}

bool Renderer::WarmUp(World& world) {
  if (warmUpStep_ == 0) ListSurfaceKinds(world);
  if (warmUpStep_ > warmUpKinds_.size()) return false;
  MeshInstance one = MeshInstance::From(Mat4(1.f), {1.f, 1.f, 1.f, 0.5f});
  device_.BeginFrame(FrameSetup{});
  if (warmUpStep_ == 0) {
    ParticleInstance particle;
    auto coverage =
        Texture::Create({1, 1, TextureFilter::Bilinear, TextureWrap::Clamp, TextureFormat::Coverage8, false});
    auto rgba = Texture::Create({1, 1});
    Batch2D batch;
    Quad2D quad = Quad2D::FromRect({0.f, 0.f}, {4.f, 4.f});
    for (const auto& texture : {std::shared_ptr<Texture>(), coverage, rgba})
      batch.AddQuad(quad, {1.f, 1.f, 1.f, 0.5f}, texture);
    device_.Draw2D(batch);  // a backdrop, into the scene
    device_.DrawParticles(std::span<const ParticleInstance>(&particle, 1));
    device_.BeginOverlay();
    device_.Draw2D(batch);
  } else {
    device_.DrawMeshes(std::span<const MeshBatch>(&warmUpKinds_[warmUpStep_ - 1], 1),
                       std::span<const MeshInstance>(&one, 1));
  }
  device_.EndFrame();
  return ++warmUpStep_ <= warmUpKinds_.size();
}

void Renderer::ListSurfaceKinds(World& world) {
  warmUpMesh_ = MeshLibrary::Shared().Find("box");
  std::set<std::tuple<ShaderKind, SurfacePattern, bool>> seen;
  for (const auto& [name, material] : MaterialLibrary::Of(world).materials()) {
    Surface surface = material->surface();
    if (material->shader() == ShaderKind::Unlit) surface.pattern = SurfacePattern::None;
    if (seen.insert({material->shader(), surface.pattern, material->transparent()}).second)
      warmUpKinds_.push_back({warmUpMesh_.get(), material->shader(), material->transparent(), surface, 0, 1});
  }
}

FrameSetup Renderer::SetupFrame(World& world, const Camera* camera) const {
  FrameSetup frame;
  if (!camera) return frame;
  PixelSize size = device_.size();
  frame.clearColor = camera->backgroundColor;
  frame.view = camera->viewMatrix();
  frame.cameraPosition = Vec3(glm::inverse(frame.view)[3]);
  frame.projection = camera->projectionMatrix(float(size.width) / float(std::max(size.height, 1)));
  if (const Light* light = Light::main(world)) {
    frame.lightDirection = light->direction();
    frame.lightColor = Scaled(light->color, light->intensity);
    frame.ambient = light->ambient;
    frame.rim = light->rim;
  } else {
    frame.lightColor = {0.f, 0.f, 0.f, 1.f};  // no light: colours as authored
    frame.ambient = {1.f, 1.f, 1.f, 1.f};
  }
  return frame;
}

void Renderer::GatherMeshes(RenderScene& scene, const FrameSetup& frame) {
  Frustum frustum(frame.projection * frame.view);
  // Pixels across per unit of size at distance 1 along the view.
  float pixelsPerUnit = frame.projection[1][1] * 0.5f * float(device_.sceneSize().height);
  Vec4 depthRow(frame.view[0][2], frame.view[1][2], frame.view[2][2], frame.view[3][2]);
  for (MeshRenderer* r : scene.renderers.items) {
    const Mesh* full = r->mesh().get();
    if (!full) continue;
    const Mat4& model = r->transform().localToWorld();
    Vec3 centre(model[3]);
    float radius = full->boundingRadius() * MaxScale(model);
    if (frustum.Outside(centre, radius)) {
      ++culled_;
      continue;
    }
    float depth = std::max(glm::dot(depthRow, Vec4(centre, 1.f)), 1e-3f);
    const Mesh& mesh = full->ForPixels(2.f * radius * pixelsPerUnit / depth);
    const Material& material = *r->sharedMaterial();
    items_.push_back({&mesh, mesh.id(), material.id(), material.shader(), material.transparent(), material.surface(),
                      MeshInstance::From(model, r->drawColor())});
  }
}

// Opaque before transparent, then by mesh and material; the live order breaks ties so a frame is
// drawn the same way every run.
void Renderer::BuildBatches() {
  order_.resize(items_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const Item &x = items_[a], &y = items_[b];
    return std::tie(x.transparent, x.meshId, x.materialId, a) < std::tie(y.transparent, y.meshId, y.materialId, b);
  });
  batches_.clear();
  instances_.clear();
  const Item* last = nullptr;
  for (uint32_t index : order_) {
    const Item& item = items_[index];
    // Sorting has put equal pairs side by side, so a look at the previous item is enough. Meshes
    // A, A, B with one material give a batch with first 0 and count 2, then one with first 2 and
    // count 1.
    bool same = last && last->meshId == item.meshId && last->materialId == item.materialId;
    if (!same)
      batches_.push_back({item.mesh, item.shader, item.transparent, item.surface, uint32_t(instances_.size()), 0});
    instances_.push_back(item.instance);
    ++batches_.back().count;
    last = &item;
  }
}

void Renderer::GatherParticles(RenderScene& scene) {
  for (const ParticleSystem* system : scene.particleSystems.items) system->AppendSprites(particles_);
}

void Renderer::DrawBackground(World& world) {
  if (backgroundPasses_.empty()) return;
  for (OverlayPass& pass : backgroundPasses_) pass(world, overlay_);
  device_.Draw2D(overlay_);
  overlay_.Clear();
}

void Renderer::DrawOverlay(World& world) {
  for (OverlayPass& pass : overlayPasses_) pass(world, overlay_);
  device_.Draw2D(overlay_);
  overlay_.Clear();
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
  return SavePng(Screenshot(), path, error);
}

Image Renderer::Screenshot(World& world) {
  if (!device_.drawsToWindow()) return Screenshot();
  device_.DrawOffscreen(true);
  Render(world);
  Image image = device_.ReadPixels();
  device_.DrawOffscreen(false);
  return image;
}

bool Renderer::SaveScreenshot(World& world, const std::string& path, std::string& error) {
  return SavePng(Screenshot(world), path, error);
}

bool Renderer::SavePng(const Image& image, const std::string& path, std::string& error) {
  if (!image.SavePng(path, error)) return false;
  log::Info("render: screenshot {}", path);
  return true;
}

}  // namespace sb
