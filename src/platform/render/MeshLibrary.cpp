/*
 * Maps names to meshes, each either given ready or made by a generator when first asked for. The
 * constructor registers only generators, so no built-in shape costs anything until Find needs it;
 * Find then stores the result in the entry for later callers. One mutex guards the map, but it is
 * not held while a generator runs.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/render/MeshShapes.h"

namespace sb {

MeshLibrary& MeshLibrary::Shared() {
  static MeshLibrary library;
  return library;
}

namespace {
// Screen sizes below which the coarser versions of the round shapes stand in.
constexpr float kMediumBelow = 64.f, kCoarseBelow = 24.f;

std::shared_ptr<const Mesh> WithLods(const std::shared_ptr<const Mesh>& full, std::shared_ptr<const Mesh> medium,
                                     std::shared_ptr<const Mesh> coarse) {
  // At 64 pixels or more the full mesh is drawn, at 40 the medium one and at 10 the coarse one.
  return Mesh::WithLods(*full, {{std::move(medium), kMediumBelow}, {std::move(coarse), kCoarseBelow}});
}
}  // namespace

MeshLibrary::MeshLibrary() {
  using namespace shapes;
  Register("box", [] { return Box(); });
  Register("rounded_box",
           [] { return WithLods(RoundedBox(), RoundedBox(Vec3(1.f), 0.1f, 2), RoundedBox(Vec3(1.f), 0.1f, 1)); });
  Register("sphere", [] { return WithLods(Sphere(), Sphere(1.f, 12, 8), Sphere(1.f, 8, 6)); });
  Register("cylinder", [] { return WithLods(Cylinder(), Cylinder(1.f, 1.f, 12), Cylinder(1.f, 1.f, 8)); });
  Register("cone", [] { return WithLods(Cone(), Cone(1.f, 1.f, 12), Cone(1.f, 1.f, 8)); });
  Register("torus", [] { return WithLods(Torus(), Torus(1.f, 0.3f, 16, 8), Torus(1.f, 0.3f, 10, 6)); });
  Register("capsule", [] { return WithLods(Capsule(), Capsule(0.5f, 1.f, 12, 4), Capsule(0.5f, 1.f, 8, 2)); });
}

void MeshLibrary::Register(const std::string& name, Generator make) {
  std::lock_guard lock(mutex_);
  // The empty mesh drops any cached result of an earlier entry, so the next Find runs the new
  // generator.
  entries_[name] = Entry{std::move(make), nullptr};
}

void MeshLibrary::Register(const std::string& name, std::shared_ptr<const Mesh> mesh) {
  std::lock_guard lock(mutex_);
  entries_[name] = Entry{nullptr, std::move(mesh)};
}

bool MeshLibrary::Contains(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return entries_.find(name) != entries_.end();
}

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) {
  Generator make;
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // Covers a mesh already made or registered directly. An entry with neither mesh nor generator
    // gives null here instead of calling an empty function.
    if (it->second.mesh || !it->second.make) return it->second.mesh;
    // Copied, because another thread may replace the entry once the lock is released.
    make = it->second.make;
  }
  // Made outside the lock, as a shape may be built of other shapes of the library.
  std::shared_ptr<const Mesh> made = make();
  std::lock_guard lock(mutex_);
  // Searched again, as the map may have changed while unlocked. If two threads made the shape, the
  // later one finds a mesh stored and returns that, so both share it.
  auto it = entries_.find(name);
  if (it == entries_.end()) return made;
  if (!it->second.mesh) it->second.mesh = std::move(made);  // a racing thread's copy may have won
  return it->second.mesh;
}

std::vector<std::string> MeshLibrary::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

}  // namespace sb
