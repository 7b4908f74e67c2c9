#pragma once
// Meshes by name, as scene files refer to them. Holds the built-in shapes ("box", "rounded_box",
// "sphere", "cylinder", "cone", "torus", "capsule"); game modules register their own at start-up.
// Shapes are made on first use and shared by every renderer that names them. Meshes never change,
// so one library serves every world of the process.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace sb {

class MeshLibrary {
 public:
  using Generator = std::function<std::shared_ptr<const Mesh>()>;

  static MeshLibrary& Shared();

  // Adds a shape under `name`, replacing one of the same name (renderers that already hold the
  // old mesh keep it).
  void Register(const std::string& name, Generator make);
  void Register(const std::string& name, std::shared_ptr<const Mesh> mesh);
  bool Contains(std::string_view name) const;
  // The mesh, or null when no shape has this name.
  std::shared_ptr<const Mesh> Find(std::string_view name);
  std::vector<std::string> names() const;

  MeshLibrary();  // with the built-in shapes

 private:
  struct Entry {
    Generator make;
    std::shared_ptr<const Mesh> mesh;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace sb
