#pragma once
// GPU copies of Textures (GL backend only): uploaded when first bound and whenever the texture's
// pixels change, freed once the texture is gone. Coverage textures are stored with one channel.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace sb {

class Texture;

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  // Binds the texture (a plain white one for null) to texture unit 0.
  void Bind(Texture* texture);
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    unsigned id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  static void Upload(Texture& texture, Entry& entry);
  Entry& Find(const Texture& texture);

  unsigned white_ = 0;
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace sb
