#pragma once
// GPU copies of meshes (GL backend only): uploaded on first draw, freed once the mesh is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace sb {

class Mesh;

class GlMeshCache {
 public:
  struct Entry {
    std::weak_ptr<const Mesh> owner;
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };

  ~GlMeshCache();
  // The uploaded copy, made now if needed. The mesh must be owned by a shared_ptr.
  const Entry& Get(const Mesh& mesh);
  // Frees copies whose mesh no longer exists.
  void Sweep();

 private:
  static Entry Upload(const Mesh& mesh);
  static void Release(Entry& entry);

  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace sb
