#pragma once
// What one world has to draw: its live (enabled, active) renderers, particle systems, cameras and
// lights, in the order they came alive. Components join in OnEnable and leave in OnDisable, so an
// inactive object is simply absent.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sb {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class World;

class RenderScene {
 public:
  // The world's render scene, made on first use.
  static RenderScene& Of(World& world);

  template <class T>
  struct List {
    std::vector<T*> items;
    void Add(T& c) { items.push_back(&c); }
    void Remove(T& c) { items.erase(std::remove(items.begin(), items.end(), &c), items.end()); }
  };

  List<MeshRenderer> renderers;
  List<ParticleSystem> particleSystems;
  List<Camera> cameras;
  List<Light> lights;

  // Seeds for particle systems: distinct per system, the same from run to run, and drawn without
  // touching the world's random stream the game plays by.
  uint64_t NextParticleSeed(World& world);

 private:
  uint64_t particleSeeds_ = 0;
};

}  // namespace sb
