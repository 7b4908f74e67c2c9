#include "app/ReplayRecorder.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "run/ControllerScript.h"
#include "run/GhostScript.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

// FNV-1a over the bits of the floats: equal only when every bit is equal.
uint32_t HashFloats(std::initializer_list<float> values) {
  uint32_t h = 2166136261u;
  for (float v : values) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting takes the low byte first, so the hash is the same on either byte order.
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 16777619u;
  }
  return h;
}

uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

std::size_t HierarchySize(const GameObject& o) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < o.childCount(); ++i) n += HierarchySize(*o.GetChild(i));
  return n;
}

// The game's live objects, the UI canvases' and the ghost's left out: a screen that gains a
// button changes no course and should move no hash, and a run with the ghost plays as one without.
std::size_t GameObjectCount(World& world) {
  std::size_t left = 0;
  for (const GameObject* root : world.roots())
    if (root->GetComponent<Canvas>() || root->GetComponent<GhostScript>()) left += HierarchySize(*root);
  return world.objectCount() - left;
}

}  // namespace

ReplayState CaptureState(World& world) {
  ReplayState s;
  s.objects = GameObjectCount(world);
  if (ControllerScript* c = ControllerScript::Instance()) {
    if (c->knife) {
      Vec3 p = c->knife->transform().position();
      Quat q = c->knife->transform().rotation();
      s.knife = HashFloats({p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    s.score = c->currentScore;
    s.progress = Bits(c->currentLength);
  }
  if (const PrefStore* prefs = world.Get<PrefStore>()) s.level = prefs->GetInt("Level");
  Random copy = world.random();
  s.random = copy.NextU32();
  return s;
}

ReplayRecorder::ReplayRecorder(World& world) : world_(world) {
  Input::Of(world_).SetObserver([this](const InputEvent& e) { Routed(e); });
}

ReplayRecorder::~ReplayRecorder() {
  // The observer captures this, so it must be cleared before the recorder is gone.
  if (Input* input = world_.Get<Input>()) input->SetObserver({});
}

void ReplayRecorder::Begin(uint64_t seed, int fps, std::vector<std::pair<std::string, std::string>> options) {
  log_ = {};
  log_.seed = seed;
  log_.fps = fps;
  log_.course = kCourseVersion;
  log_.options = std::move(options);
  screen_ = Input::Of(world_).screenSize();
  log_.screen = screen_;
  const PrefStore* prefs = world_.Get<PrefStore>();
  if (!prefs) return;
  ForEachStoredKey([&](std::string_view key) {
    if (!prefs->HasKey(key)) return;
    if (prefs->HasInt(key))
      log_.intPrefs.emplace_back(std::string(key), prefs->GetInt(key));
    else
      log_.floatPrefs.emplace_back(std::string(key), prefs->GetFloat(key));
  });
}

// Routed inside a frame, whose count has already gone up: the file counts frames from 0.
void ReplayRecorder::Routed(const InputEvent& e) {
  uint64_t frame = world_.frameCount() > 0 ? world_.frameCount() - 1 : 0;
  PixelSize screen = Input::Of(world_).screenSize();
  // The resize goes in ahead of the event, under the same frame, so playback sets the size before
  // it pushes the pixels that rely on it.
  if (screen != screen_) log_.events.push_back({frame, {}, screen});
  screen_ = screen;
  log_.events.push_back({frame, e, std::nullopt});
}

bool ReplayRecorder::AfterFrame() {
  log_.frames = world_.frameCount();
  int second = int(std::floor(world_.timeAsDouble()));
  int last = log_.hashes.empty() ? 0 : log_.hashes.back().second;
  // Second 0 gets no hash, and a frame that jumps from 3.9 to 6.1 seconds adds just one, for
  // second 6.
  if (second <= last) return false;
  log_.hashes.push_back({second, CaptureState(world_)});
  return true;
}

bool ReplayRecorder::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  // Closing flushes the buffer, so a late write failure shows in the test below.
  out.close();
  if (out) return true;
  error = "cannot write the replay to " + path;
  return false;
}

}  // namespace sb
