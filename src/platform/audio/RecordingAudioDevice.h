#pragma once
// The null audio device: plays nothing and remembers what it was asked to play, for tests,
// headless runs without sound and machines without an audio device.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sb {

struct PlayedSound {
  std::string clip;  // the clip's name: its path relative to the assets folder
  float volume = 1.f;
  float pitch = 1.f;
  double time = 0.0;    // game time when it started
  double length = 0.0;  // seconds it lasts at that pitch
  bool stopped = false;
  bool loop = false;    // plays until stopped
  bool paused = false;  // held, as the game's pause holds the music
};

class RecordingAudioDevice : public AudioDevice {
 public:
  // Only the newest entries are kept so that a long silent run does not grow without end.
  static constexpr std::size_t kMaxRecords = 10000;

  // `clock` gives the game time to stamp plays with; without one every play is at time 0.
  explicit RecordingAudioDevice(std::function<double()> clock = {});

  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // The one-shots, oldest first.
  const std::deque<PlayedSound>& played() const { return played_; }
  // The loops (the music), kept apart: a test that counts one-shots does not count them, and
  // Clear leaves them, as a loop plays on.
  const std::vector<PlayedSound>& loops() const { return loops_; }
  void Clear() { played_.clear(); }

  std::string_view backendName() const override { return "null"; }
  AudioVoice Play(const AudioClip& clip, const PlayDef& def) override;
  // Playing until the game clock passes its start plus its length at that pitch (a loop until it
  // is stopped), and not while paused.
  bool IsPlaying(AudioVoice voice) const override;
  void Stop(AudioVoice voice) override;
  void StopAll() override;
  // The volume of the record changes to the latest one set.
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPaused(AudioVoice voice, bool paused) override;
  // The record of a voice still kept, or nullptr.
  const PlayedSound* Find(AudioVoice voice) const;

 private:
  double Now() const { return clock_ ? clock_() : 0.0; }
  PlayedSound* Mutable(AudioVoice voice) { return const_cast<PlayedSound*>(Find(voice)); }

  std::function<double()> clock_;
  std::deque<PlayedSound> played_;
  std::vector<PlayedSound> loops_;
  uint32_t playCount_ = 0;  // voice index of the newest entry
};

}  // namespace sb
