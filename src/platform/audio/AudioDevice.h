#pragma once
// Where sounds are played: OpenAL Soft on a real (or its null/wave) device, or a recorder for tests
// and silent runs. One device serves a whole world; sources ask it to start one-shots.
#include <cstdint>
#include <memory>
#include <string_view>

namespace sb {

class AudioClip;

// One started sound, by voice slot and generation; a zero handle is null. A handle to a sound that
// has ended, or whose voice was taken by a newer one, is simply no longer playing.
struct AudioVoice {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const AudioVoice&) const = default;
};

struct PlayDef {
  float volume = 1.f;  // final gain, 0 silent, 1 as recorded
  float pitch = 1.f;   // playback speed factor: 2 is an octave up and twice as short
  bool loop = false;   // starts again from the top at its end, until stopped (music)
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // "openal" or "null"; the latter (or an OpenAL device that cannot open) records and stays silent.
  // Never fails: a missing device logs one "audio: ..." line and gives the null device.
  static std::unique_ptr<AudioDevice> Open(std::string_view backend);

  virtual std::string_view backendName() const = 0;
  // Starts `clip` from its beginning. A sound that cannot be played gives a null voice.
  virtual AudioVoice Play(const AudioClip& clip, const PlayDef& def) = 0;
  virtual bool IsPlaying(AudioVoice voice) const = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual void StopAll() = 0;
  // The gain of a sound already started (a fade); a voice no longer playing is left alone.
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  // Holds a sound where it is, or lets it go on from there. A paused sound is not playing, but
  // keeps its voice until it is stopped.
  virtual void SetPaused(AudioVoice voice, bool paused) = 0;
};

}  // namespace sb
