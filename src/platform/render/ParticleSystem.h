#pragma once
// Particles simulated on the CPU: bursts at set times and a steady rate, each particle with a
// random lifetime, speed, size and direction in a cone around the object's +y, pulled by gravity,
// its size and colour changing over its life. A fixed-capacity buffer holds them, so a running
// system allocates nothing. Random draws come from a seed of its own (see RenderScene), so effects
// never shift the game's random stream.
//
//   { "type": "ParticleSystem", "duration": 1, "looping": false, "startLifetime": [0.6, 1.2],
//     "startSpeed": [2, 4], "startSize": 0.15, "startColor": "#6b3a1f", "gravityModifier": 1,
//     "bursts": [{ "time": 0, "count": 30 }], "spread": 60, "colorOverLifetimeEnd": [1, 1, 1, 0] }
//
// "startColors": ["#ff4f7b", "#ffd23f", ...] gives each particle one colour of the list, drawn at
// random, in place of "startColor".
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderFields.h"

namespace sb {

class ParticleSystem : public Component {
  SB_COMPONENT(ParticleSystem)

 public:
  struct Particle {
    Vec3 position{0.f};  // world space or the object's space, as `worldSpace` says
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color;
  };

  static void Reflect(ClassBuilder<ParticleSystem>& b);

  // Authored settings.
  float duration = 1.f;  // seconds of emission per cycle
  bool looping = false;
  bool playOnAwake = true;  // plays whenever the object becomes active
  FloatRange startLifetime{1.f};
  FloatRange startSpeed{2.f};
  FloatRange startSize{0.2f};
  Color startColor;
  std::vector<Color> startColors;  // when set, each particle takes one of these instead (confetti, mixed chips)
  float gravityModifier = 0.f;     // times 9.81 units/s² down
  float rateOverTime = 0.f;        // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float spread = 25.f;              // half-angle of the emission cone around +y, degrees; 180 for all around
  float radius = 0.f;               // particles start anywhere in a sphere this size
  Vec2 sizeOverLifetime{1.f, 1.f};  // size multipliers at birth and at death
  Color colorOverLifetimeStart;     // colour multipliers at birth and at death
  Color colorOverLifetimeEnd;
  int maxParticles = 100;
  bool worldSpace = false;  // false: particles move with the object
  int randomSeed = 0;       // 0: a seed of its own from the world

  // Starts from the beginning of the duration; no effect while already playing.
  void Play();
  // Stops emitting; living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now (as far as capacity allows).
  void Emit(int count);
  // Advances by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  // From Play until stopped or, without looping, until the duration passed and the last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  float time() const { return time_; }
  std::span<const Particle> particles() const { return particles_; }
  // The live particles as camera-facing sprites in world space, appended to `out`.
  void AppendSprites(std::vector<ParticleInstance>& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOverStep(float dt);
  void EmitBetween(float from, float to);
  void Advance(float dt);
  Particle NewParticle();

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
};

}  // namespace sb
