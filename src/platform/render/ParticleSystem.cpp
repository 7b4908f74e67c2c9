/*
 * Simulates particles on the CPU and turns them into sprites. Each Update passes the frame time to
 * Simulate, which moves the living particles, emits new ones and ends the run once emission is
 * over and the last particle is gone. Emission narrows from a time step to cycles, then to a
 * count, then to single particles made by NewParticle. time_ is the position within the current
 * cycle; playing_ can outlast emitting_ while particles remain.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace sb {

namespace {
constexpr float kGravity = 9.81f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& b) {
  using P = ParticleSystem;
  b.Field("duration", &P::duration)
      .Field("looping", &P::looping)
      .Field("playOnAwake", &P::playOnAwake)
      .Field("startLifetime", &P::startLifetime)
      .Field("startSpeed", &P::startSpeed)
      .Field("startSize", &P::startSize)
      .Field("startColor", &P::startColor)
      .Field("startColors", &P::startColors)
      .Field("gravityModifier", &P::gravityModifier)
      .Field("rateOverTime", &P::rateOverTime)
      .Field("bursts", &P::bursts)
      .Field("spread", &P::spread)
      .Field("radius", &P::radius)
      .Field("sizeOverLifetime", &P::sizeOverLifetime)
      .Field("colorOverLifetimeStart", &P::colorOverLifetimeStart)
      .Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd)
      .Field("maxParticles", &P::maxParticles)
      .Field("worldSpace", &P::worldSpace)
      .Field("randomSeed", &P::randomSeed);
}

void ParticleSystem::Awake() {
  // A non-zero seed restarts the same random sequence on every Awake; zero asks the world's
  // RenderScene for one.
  random_.Seed(randomSeed != 0 ? uint64_t(randomSeed) : RenderScene::Of(world()).NextParticleSeed(world()));
}

void ParticleSystem::OnEnable() {
  RenderScene::Of(world()).particleSystems.Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderScene::Of(world()).particleSystems.Remove(*this);
  // This also resets playing_, without which Play would return early on the next enable.
  Stop(true);
}

void ParticleSystem::Update() { Simulate(world().deltaTime()); }

void ParticleSystem::Play() {
  // A call has no effect while playing, even when emission has ended and only the last particles
  // are still fading.
  if (playing_) return;
  // The buffer is sized here, never while running.
  particles_.reserve(size_t(std::max(maxParticles, 0)));
  playing_ = emitting_ = true;
  time_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
  // Particles left uncleared still age and move, since Simulate advances them whether or not the
  // system is playing.
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  // Runs before emission, so new particles are first shown at age zero in their starting position.
  Advance(dt);
  if (emitting_) EmitOverStep(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Advance(float dt) {
  Vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
  // Local particles live in the system's own axes, so the world's downward pull is rotated into
  // them; otherwise a tilted system would make its particles fall sideways.
  if (!worldSpace) gravity = glm::inverse(transform().rotation()) * gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put after this, because the particle moved into the slot has not been
      // advanced yet.
      p = particles_.back();  // order does not matter: particles are blended without sorting
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so gravity counts within the same step: from rest, with
    // modifier 1 and a dt of 0.1, velocity becomes -0.981 and the particle drops 0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

// Emission over [time, time + dt), cycle by cycle when looping.
void ParticleSystem::EmitOverStep(float dt) {
  float to = time_ + dt;
  if (duration <= 0.f) {  // a zero duration is one instant: its bursts, then done
    EmitBetween(0.f, 0.f);
    emitting_ = false;
    return;
  }
  // A long step may cross several cycles. With duration 1, time_ 0.8 and dt 0.5, `to` is 1.3: this
  // emits over [0.8, 1), wraps to 0.3, and the call after the loop covers [0, 0.3).
  while (to >= duration) {
    EmitBetween(time_, duration);
    if (!looping) {
      time_ = duration;
      emitting_ = false;
      return;
    }
    to -= duration;
    time_ = 0.f;
  }
  EmitBetween(time_, to);
  time_ = to;
}

// Bursts whose time falls in [from, to), and what the steady rate owes over it: the rate's count
// is taken from the start of the cycle so float steps never lose a particle.
void ParticleSystem::EmitBetween(float from, float to) {
  int count = 0;
  for (const ParticleBurst& burst : bursts)
    if (burst.time >= from && (burst.time < to || (from == to && burst.time == from))) count += burst.count;
  // The small addition stops a product just under a whole number from being floored one too low.
  // At rate 10, the step from 0.25 to 0.45 owes 4 - 2 = 2 particles.
  auto emittedBy = [this](float t) { return int(std::floor(rateOverTime * t + 1e-4f)); };
  Emit(count + emittedBy(to) - emittedBy(from));
}

void ParticleSystem::Emit(int count) {
  size_t capacity = size_t(std::max(maxParticles, 0));
  // Particles beyond the capacity are dropped, not postponed: later counts depend on time, not on
  // how many were really made.
  for (int i = 0; i < count && particles_.size() < capacity; ++i) particles_.push_back(NewParticle());
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
  Particle p;
  // The lower bound keeps AppendSprites from dividing by zero.
  p.lifetime = std::max(random_.Range(startLifetime.min, startLifetime.max), 1e-4f);
  float speed = random_.Range(startSpeed.min, startSpeed.max);
  p.size = random_.Range(startSize.min, startSize.max);
  p.color = startColors.empty() ? startColor : startColors[size_t(random_.Range(0, int(startColors.size())))];
  // A direction in the cone: cos(angle from +y) uniform gives an even spread over the cap.
  float cosAngle = random_.Range(std::cos(glm::radians(std::clamp(spread, 0.f, 180.f))), 1.f);
  float around = glm::radians(random_.Range(0.f, 360.f));
  // Follows from sin² + cos² = 1, with max guarding the root against rounding below zero. A spread
  // of 0 gives cosAngle 1 and sinAngle 0, so the direction is straight up +y.
  float sinAngle = std::sqrt(std::max(0.f, 1.f - cosAngle * cosAngle));
  Vec3 direction(sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around));
  Vec3 offset = radius > 0.f ? random_.InsideUnitSphere() * radius : Vec3(0.f);
  // World-space particles take the transform once, at birth, and stay behind when the system
  // moves. Local ones are transformed at each AppendSprites and move along with it.
  p.position = worldSpace ? transform().TransformPoint(offset) : offset;
  p.velocity = (worldSpace ? transform().TransformDirection(direction) : direction) * speed;
  return p;
}

// Adds to `out` without clearing it, so several systems can share one list.
void ParticleSystem::AppendSprites(std::vector<ParticleInstance>& out) const {
  const Mat4& toWorld = transform().localToWorld();
  for (const Particle& p : particles_) {
    // Stays below 1, as Advance removes a particle once its age reaches its lifetime. With
    // sizeOverLifetime (1, 0), a particle a quarter through its life is drawn at 0.75 of its size.
    float t = p.age / p.lifetime;
    Vec3 position = worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.f));
    float size = p.size * Lerp(sizeOverLifetime.x, sizeOverLifetime.y, t);
    out.push_back({position, size, Multiply(p.color, Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t))});
  }
}

}  // namespace sb
