#pragma once
// Records a run as it is played: every event the world's Input routes, whoever pushed it (the
// window, an input script, the bot, a replay), with the framebuffer size its pixels refer to, and
// the state once per second of game time. The crash bundle reads the replay so far from it.
#include <string>

#include "app/ReplayLog.h"

namespace sb {

class World;

// The state hashed for one second: the knife's pose, score, progress, level, live objects (the UI
// canvases and the ghost left out) and the random source (through a copy, so taking it draws
// nothing from the game's own).
ReplayState CaptureState(World& world);

class ReplayRecorder {
 public:
  // Watches the world's Input from now until it is destroyed (before the world).
  explicit ReplayRecorder(World& world);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  // The starting point: seed, frame rate, launch options, the framebuffer size and every stored
  // preference as it is now.
  void Begin(uint64_t seed, int fps, std::vector<std::pair<std::string, std::string>> options);
  // After each frame: a hash when the game clock has passed a whole second. True when one was taken.
  bool AfterFrame();
  const ReplayHash& lastHash() const { return log_.hashes.back(); }
  const ReplayLog& log() const { return log_; }
  std::string Text() const { return FormatReplay(log_); }
  // Writes the replay; false with `error` set when the file cannot be written.
  bool Save(const std::string& path, std::string& error) const;

 private:
  void Routed(const InputEvent& e);

  World& world_;
  ReplayLog log_;
  PixelSize screen_;  // the size the last recorded pixels referred to
};

}  // namespace sb
