#pragma once
// Records a run as it is played: the input pushed through it (it passes every event on to the
// world's Input) and the state once per second of game time. The crash bundle reads the replay so
// far from it.
#include <string>

#include "app/BotPlayer.h"
#include "app/ReplayLog.h"

namespace sb {

class World;

// The state hashed for one second: the knife's pose, score, progress, level, live objects and the
// random source (through a copy, so taking it draws nothing from the game's own).
ReplayState CaptureState(World& world);

class ReplayRecorder final : public InputSink {
 public:
  explicit ReplayRecorder(World& world) : world_(world) {}
  // The starting point: seed, frame rate, launch options and every stored preference as it is now.
  void Begin(uint64_t seed, int fps, std::vector<std::pair<std::string, std::string>> options);
  void Push(PointerPhase phase, int pointer, const std::string& path) override;
  // After each frame: a hash when the game clock has passed a whole second. True when one was taken.
  bool AfterFrame();
  const ReplayHash& lastHash() const { return log_.hashes.back(); }
  const ReplayLog& log() const { return log_; }
  std::string Text() const { return FormatReplay(log_); }
  // Writes the replay; false with `error` set when the file cannot be written.
  bool Save(const std::string& path, std::string& error) const;

 private:
  World& world_;
  ReplayLog log_;
};

}  // namespace sb
