#include "platform/render/GlTextureCache.h"

#include "platform/core/Assert.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/Texture.h"

namespace sb {

GlTextureCache::GlTextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the single-level texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  glDeleteTextures(1, &white_);
  for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
}

GlTextureCache::Entry& GlTextureCache::Find(const Texture& texture) {
  auto it = entries_.find(&texture);
  // An expired owner means another texture now lives at this address.
  if (it != entries_.end() && it->second.owner.lock().get() != &texture) {
    glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it != entries_.end()) return it->second;
  Entry entry;
  entry.owner = texture.weak_from_this();
  // Unowned, its entry never matches again: it still draws, uploaded anew each time.
  SB_ASSERT(!entry.owner.expired(), "render: a drawn Texture must be owned by a std::shared_ptr");
  glGenTextures(1, &entry.id);
  return entries_.emplace(&texture, entry).first->second;
}

void GlTextureCache::Upload(Texture& t, Entry& e) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  bool coverage = t.format() == TextureFormat::Coverage8;
  GLenum format = coverage ? GL_RED : GL_RGBA;
  if (e.width == t.width() && e.height == t.height()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, GL_UNSIGNED_BYTE, t.pixels().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                 t.pixels().data());
  }
  GLint filter = t.filter() == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = t.wrap() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = t.version();
  e.width = t.width(), e.height = t.height();
  t.Uploaded();
}

void GlTextureCache::Bind(Texture* texture) {
  glActiveTexture(GL_TEXTURE0);
  if (!texture) return glBindTexture(GL_TEXTURE_2D, white_);
  Entry& entry = Find(*texture);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  if (entry.version != texture->version() && texture->hasPixels()) Upload(*texture, entry);
}

void GlTextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = entries_.erase(it);
  }
}

}  // namespace sb
