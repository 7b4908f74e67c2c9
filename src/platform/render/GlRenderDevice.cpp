#include "platform/render/GlRenderDevice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/GlFramebuffer.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/GlInfo.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Mesh.h"

namespace sb {

namespace {

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Records the attribute in the bound vertex array, reading from whichever buffer is bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound first. A divisor of 1 advances the
// attribute once per instance instead of once per vertex.
void Attribute(GLuint index, int size, size_t stride, size_t offset, bool perInstance) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

// Straight alpha for colour; the framebuffer's alpha adds up coverage so an opaque frame stays opaque.
void EnableBlending() {
  glEnable(GL_BLEND);
  // Alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1. With the colour factors used for alpha
  // too, it would be 0.25 + 0.5 = 0.75 and the frame would turn partly transparent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

PixelSize AtLeastOnePixel(PixelSize s) { return {std::max(s.width, 1), std::max(s.height, 1)}; }

}  // namespace

GlRenderDevice::GlRenderDevice() = default;

GlRenderDevice::~GlRenderDevice() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &particleArray_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &array2D_);
  glDeleteBuffers(1, &buffer2D_);
  glDeleteVertexArrays(1, &emptyArray_);
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GraphicsContext& context, const GlRenderDeviceDef& def,
                                                       std::string& error) {
  if (!context.MakeCurrent()) return error = "render: cannot make the OpenGL context current", nullptr;
  std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
  if (!device->Init(def, error)) return nullptr;
  return device;
}

bool GlRenderDevice::Init(const GlRenderDeviceDef& def, std::string& error) {
  if (!gl::CanRender())
    return error = "render: " + gl::RequiredVersion(gl::CurrentApi()) + " is needed, the context has " +
                   gl::ContextDescription(),
           false;
  if (!CreateMeshPrograms(error)) return false;
  particleProgram_ = GlProgram::Create("particle", gl::kParticleVertex, gl::kParticleFragment, error);
  program2D_ = particleProgram_ ? GlProgram::Create("2d", gl::k2DVertex, gl::k2DFragment, error, "#define COVERAGE 0\n")
                                : nullptr;
  coverage2D_ =
      program2D_ ? GlProgram::Create("2d", gl::k2DVertex, gl::k2DFragment, error, "#define COVERAGE 1\n") : nullptr;
  stretchProgram_ =
      coverage2D_ ? GlProgram::Create("stretch", gl::kStretchVertex, gl::kStretchFragment, error) : nullptr;
  if (!stretchProgram_) return false;
  samples_ = def.samples;
  scenePixelBudget_ = def.scenePixelBudget;
  toWindow_ = def.toWindow;
  scene_ = std::make_unique<GlFramebuffer>(samples_);
  if (!Resize(AtLeastOnePixel(def.size), error)) return false;
  meshes_ = std::make_unique<GlMeshCache>();
  textures_ = std::make_unique<GlTextureCache>();
  CreateBuffers();
  return true;
}

// One program per pattern, and one unlit: index 0 unlit, 1 + pattern lit.
bool GlRenderDevice::CreateMeshPrograms(std::string& error) {
  for (size_t i = 0; i < meshPrograms_.size(); ++i) {
    int lit = i == 0 ? 0 : 1, pattern = i == 0 ? 0 : int(i) - 1;
    std::string defines = fmt::format("#define LIT {}\n#define PATTERN {}\n", lit, pattern);
    meshPrograms_[i] = GlProgram::Create("mesh", gl::kMeshVertex, gl::kMeshFragment, error, defines);
    if (!meshPrograms_[i]) return false;
  }
  return true;
}

const GlProgram& GlRenderDevice::MeshProgram(const MeshBatch& batch) const {
  if (batch.shader == ShaderKind::Unlit) return *meshPrograms_[0];
  return *meshPrograms_[1 + std::min(size_t(batch.surface.pattern), meshPrograms_.size() - 2)];
}

void GlRenderDevice::CreateBuffers() {
  glGenBuffers(1, &instanceBuffer_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  Attribute(gl::kCorner, 2, 2 * sizeof(float), 0, false);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  Attribute(gl::kCentreSize, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, position), true);
  Attribute(gl::kParticleColor, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), true);
  glGenVertexArrays(1, &array2D_);
  glBindVertexArray(array2D_);
  glGenBuffers(1, &buffer2D_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer2D_);
  Attribute(gl::k2DPosition, 2, sizeof(Vertex2D), offsetof(Vertex2D, position), false);
  Attribute(gl::k2DUv, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv), false);
  Attribute(gl::k2DColor, 4, sizeof(Vertex2D), offsetof(Vertex2D, color), false);
  glGenVertexArrays(1, &emptyArray_);
  glBindVertexArray(0);
}

void GlRenderDevice::SetSize(PixelSize size) {
  std::string error;
  if (!Resize(AtLeastOnePixel(size), error)) log::Error("{}", error);
}

// Offscreen, a screen within the budget draws everything into the scene's framebuffer, as it
// always did; a window's device draws the UI into the window's framebuffer at every size.
bool GlRenderDevice::Resize(PixelSize size, std::string& error) {
  size_ = size;
  if (!scene_->Resize(WithinPixelBudget(size, scenePixelBudget_), error)) return false;
  return ResizeScreen(error);
}

// The full-size offscreen picture exists only while something draws into it.
bool GlRenderDevice::ResizeScreen(std::string& error) {
  if (!Scaled() || Windowed()) {
    screen_.reset();
    return true;
  }
  if (!screen_) screen_ = std::make_unique<GlFramebuffer>(0, false);
  return screen_->Resize(size_, error);
}

void GlRenderDevice::DrawOffscreen(bool on) {
  offscreen_ = on;
  std::string error;
  if (!ResizeScreen(error)) log::Error("{}", error);
}

PixelSize GlRenderDevice::sceneSize() const { return scene_->size(); }

unsigned GlRenderDevice::Picture() const {
  if (Windowed()) return 0;
  return Scaled() ? screen_->Resolved() : scene_->Resolved();
}

void GlRenderDevice::BindPicture() const {
  if (!Windowed()) return screen_->BindForDrawing();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.width, size_.height);
}

// Grows a stream buffer by doubling and refills it; orphaning lets the driver keep drawing from
// the previous contents while we write.
void GlRenderDevice::Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // With a capacity of 100 bytes, 120 bytes grow it to 200 and 500 bytes grow it to 500. It never
  // shrinks.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void GlRenderDevice::BeginFrame(const FrameSetup& frame) {
  frame_ = frame;
  stats_ = {};
  overlayBegun_ = false;
  scene_->BindForDrawing();
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::SetCommonState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind outward by cross product; seen through a left-handed camera those faces turn
  // clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

// Points the instance attributes of the bound vertex array at the batch's first instance, as the
// draw call itself takes no starting instance. With first = 10 the offsets start ten MeshInstance
// strides in, so the batch's instance 0 reads instances[10]. It sets pointers only and does not
// enable the attributes or set their divisors.
void GlRenderDevice::BindInstances(uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t base = size_t(first) * sizeof(MeshInstance);
  for (int i = 0; i < 3; ++i)
    glVertexAttribPointer(gl::kModelRows + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, rows) + i * sizeof(Vec4)));
  glVertexAttribPointer(gl::kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

void GlRenderDevice::DrawMeshes(std::span<const MeshBatch> batches, std::span<const MeshInstance> instances) {
  if (batches.empty()) return;
  Upload(instanceBuffer_, instanceCapacity_, instances.data(), instances.size_bytes());
  SetCommonState();
  for (const auto& program : meshPrograms_) {
    program->Use();
    program->Set("uViewProjection", frame_.projection * frame_.view);
    program->Set("uLightDirection", glm::normalize(frame_.lightDirection));
    program->Set("uLightColor", Rgb(frame_.lightColor));
    program->Set("uAmbient", Rgb(frame_.ambient));
    program->Set("uRim", frame_.rim);
    program->Set("uCameraPosition", frame_.cameraPosition);
  }
  for (const MeshBatch& batch : batches) {
    if (batch.count == 0 || !batch.mesh) continue;
    const GlMeshCache::Entry& mesh = meshes_->Get(*batch.mesh);
    glBindVertexArray(mesh.vertexArray);
    BindInstances(batch.first);
    const GlProgram& program = MeshProgram(batch);
    program.Use();
    SetSurface(program, batch.surface);
    batch.transparent ? EnableBlending() : glDisable(GL_BLEND);
    glDepthMask(batch.transparent ? GL_FALSE : GL_TRUE);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
    ++stats_.drawCalls;
    stats_.meshInstances += int(batch.count);
    stats_.triangles += int(batch.count) * mesh.indexCount / 3;
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderDevice::SetSurface(const GlProgram& program, const Surface& s) {
  program.Set("uSurface", Vec4(s.specular, std::max(s.shininess, 1.f), s.patternScale, s.patternShift));
}

void GlRenderDevice::DrawParticles(std::span<const ParticleInstance> particles) {
  if (particles.empty()) return;
  Upload(particleBuffer_, particleCapacity_, particles.data(), particles.size_bytes());
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Particles test against the meshes' depth without writing their own, so their soft edges cannot
  // cut holes in particles drawn after them. They are blended in the order given, with no sorting
  // here.
  glDepthMask(GL_FALSE);
  EnableBlending();
  particleProgram_->Use();
  particleProgram_->Set("uViewProjection", frame_.projection * frame_.view);
  // The view matrix's rows are the camera's axes in world space.
  particleProgram_->Set("uCameraRight", Vec3(frame_.view[0][0], frame_.view[1][0], frame_.view[2][0]));
  particleProgram_->Set("uCameraUp", Vec3(frame_.view[0][1], frame_.view[1][1], frame_.view[2][1]));
  glBindVertexArray(particleArray_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particles.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  stats_.particles += int(particles.size());
}

// The scene is stretched at the overlay's first draw, so that a veil over the whole screen (a
// flat colour dimming what is under a dialog) can be blended into the small scene first, at a
// quarter of the pixels: a flat colour blended before a linear stretch gives the picture blended
// after it. What the UI drew under the veil is then drawn over it in its colours as seen through
// the veil, which blends to the same picture.
void GlRenderDevice::BeginOverlay() {
  if (overlayBegun_) return;
  overlayBegun_ = true;
  stretchPending_ = Scaled() || Windowed();
}

// Stretches the finished scene over the screen's framebuffer, drawn as its first, opaque layer
// (a scaled framebuffer blit costs a software rasteriser several plain passes; in a window at the
// scene's own size this is the copy onto the window). Bilinear, not
// nearest: at a scale that is not a whole number nearest repeats some rows and columns and not
// others, and edges crawl as things move; bilinear keeps a steady, slightly soft picture.
void GlRenderDevice::Stretch() {
  stretchPending_ = false;
  scene_->Resolved();
  BindPicture();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  stretchProgram_->Use();
  stretchProgram_->Set("uScene", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_->ResolvedTexture());
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(array2D_);
  EnableBlending();
  ++stats_.drawCalls;
}

// The first vertex of the first quad that covers the whole screen in one plain colour, or npos.
size_t GlRenderDevice::FindVeil(const Batch2D& batch) const {
  const std::vector<Vertex2D>& v = batch.vertices();
  Vec2 screen(size_.width, size_.height);
  for (const Batch2D::Run& run : batch.runs()) {
    if (run.texture) continue;
    for (size_t at = run.first; at + 6 <= run.first + run.count; at += 3) {
      Vec2 lo = v[at].position, hi = lo;
      bool flat = true;
      for (size_t i = at; i < at + 6; ++i) {
        lo = glm::min(lo, v[i].position), hi = glm::max(hi, v[i].position);
        flat = flat && v[i].color == v[at].color;
      }
      if (!flat || lo.x > 0.f || lo.y > 0.f || hi.x < screen.x || hi.y < screen.y) continue;
      // Two triangles over the rectangle, as AddQuad makes them: corners only, two shared.
      bool corners = true;
      for (size_t i = at; i < at + 6; ++i)
        corners = corners && (v[i].position.x == lo.x || v[i].position.x == hi.x) &&
                  (v[i].position.y == lo.y || v[i].position.y == hi.y);
      if (corners && v[at].position == v[at + 3].position && v[at + 2].position == v[at + 4].position &&
          v[at].position != v[at + 1].position && v[at + 1].position != v[at + 2].position &&
          v[at].position != v[at + 2].position && v[at + 5].position != v[at + 1].position)
        return at;
    }
  }
  return std::string::npos;
}

void GlRenderDevice::SetVeil(Color veil) {
  for (const GlProgram* program : {program2D_.get(), coverage2D_.get()})
    program->Use(), program->Set("uVeil", Vec4(veil.r, veil.g, veil.b, veil.a));
}

void GlRenderDevice::DrawRuns(const Batch2D& batch, size_t from, size_t to) {
  const GlProgram* bound = nullptr;
  for (const Batch2D::Run& run : batch.runs()) {
    size_t first = std::max<size_t>(run.first, from), last = std::min<size_t>(run.first + run.count, to);
    if (first >= last) continue;
    bool coverage = run.texture && run.texture->format() == TextureFormat::Coverage8;
    const GlProgram* program = coverage ? coverage2D_.get() : program2D_.get();
    if (program != bound) program->Use(), bound = program;
    textures_->Bind(run.texture.get());
    glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(last - first));
    ++stats_.drawCalls;
  }
}

void GlRenderDevice::Draw2D(const Batch2D& batch) {
  if (batch.empty()) return;
  const std::vector<Vertex2D>& vertices = batch.vertices();
  Upload(buffer2D_, capacity2D_, vertices.data(), vertices.size() * sizeof(Vertex2D));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  EnableBlending();
  Vec2 view(size_.width, size_.height);  // batches draw in the screen's pixels, whichever framebuffer is bound
  for (const GlProgram* program : {program2D_.get(), coverage2D_.get()}) {
    program->Use();
    program->Set("uViewSize", view);
    program->Set("uTexture", 0);
    program->Set("uVeil", Vec4(0.f));
  }
  glBindVertexArray(array2D_);
  if (!stretchPending_) {
    DrawRuns(batch, 0, vertices.size());
  } else if (size_t veil = FindVeil(batch); veil == std::string::npos) {
    Stretch();
    DrawRuns(batch, 0, vertices.size());
  } else {
    DrawRuns(batch, veil, veil + 6);  // into the scene, still bound
    Stretch();
    SetVeil(vertices[veil].color);
    DrawRuns(batch, 0, veil);
    SetVeil({0.f, 0.f, 0.f, 0.f});
    DrawRuns(batch, veil + 6, vertices.size());
  }
  glBindVertexArray(0);
  stats_.vertices2D += int(vertices.size());
}

void GlRenderDevice::EndFrame() {
  BeginOverlay();  // a frame without 2D still ends with its picture at the screen's size
  if (stretchPending_) Stretch();
  glDisable(GL_BLEND);
  meshes_->Sweep();
  textures_->Sweep();
}

Image GlRenderDevice::ReadPixels() {
  PixelSize s = size_;
  Image image(s.width, s.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  // GL reads bottom row first; images keep the top row first.
  size_t row = size_t(s.width) * 4;
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < s.height / 2; ++y) {
    uint8_t* a = image.data() + y * row;
    uint8_t* b = image.data() + (s.height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

void GlRenderDevice::Finish() { glFinish(); }

void GlRenderDevice::BlitToScreen(PixelSize drawable) {
  if (toWindow_) return;  // the picture is there already
  PixelSize s = size_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.width, drawable.height);
  GLenum filter = s == drawable ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, drawable.width, drawable.height, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sb
