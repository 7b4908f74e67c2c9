#include "platform/render/GlMeshCache.h"

#include "platform/core/Assert.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Mesh.h"

namespace sb {

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, entry] : entries_) Release(entry);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh) {
  auto it = entries_.find(&mesh);
  // An expired owner means another mesh now lives at this address.
  if (it != entries_.end() && it->second.owner.lock().get() == &mesh) return it->second;
  if (it != entries_.end()) {
    Release(it->second);
    entries_.erase(it);
  }
  Entry entry = Upload(mesh);
  // References into an unordered_map survive rehashing, so the result stays valid until this entry
  // is erased or the cache is destroyed.
  return entries_.emplace(&mesh, entry).first->second;
}

GlMeshCache::Entry GlMeshCache::Upload(const Mesh& mesh) {
  Entry e;
  e.owner = mesh.weak_from_this();
  // Unowned, its entry never matches again: it still draws, uploaded anew each time.
  SB_ASSERT(!e.owner.expired(), "render: a drawn Mesh must be owned by a std::shared_ptr");
  e.indexCount = int(mesh.indices().size());
  glGenVertexArrays(1, &e.vertexArray);
  glBindVertexArray(e.vertexArray);
  glGenBuffers(1, &e.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(gl::kPosition);
  glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        (void*)offsetof(MeshVertex, position));
  glEnableVertexAttribArray(gl::kNormal);
  glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
  glGenBuffers(1, &e.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(),
               GL_STATIC_DRAW);
  for (int i = 0; i < 4; ++i) {  // three model rows and the colour
    glEnableVertexAttribArray(gl::kModelRows + i);
    glVertexAttribDivisor(gl::kModelRows + i, 1);
  }
  glBindVertexArray(0);
  return e;
}

void GlMeshCache::Release(Entry& e) {
  glDeleteVertexArrays(1, &e.vertexArray);
  glDeleteBuffers(1, &e.vertexBuffer);
  glDeleteBuffers(1, &e.indexBuffer);
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    Release(it->second);
    // erase returns the next entry, which keeps the loop valid while removing.
    it = entries_.erase(it);
  }
}

}  // namespace sb
