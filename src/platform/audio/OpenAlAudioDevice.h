#pragma once
// OpenAL Soft playback: a fixed pool of sources shared by all one-shots (when every source is busy
// the oldest one-shot gives way; a loop keeps its source), one buffer per clip uploaded at its first play. Sounds are
// not positioned: the game's sounds are all heard as from the listener. A clip started again at the same pitch while
// its last start is still within its first kMergeSeconds is heard once, at the louder of the two gains: copies in phase
// add up to 6 dB each and clip the mix, and are heard as nothing but one louder sound (the cut of several rows in one
// frame, a wall's touch and crash).
//
// OpenAL Soft picks its output from the environment: ALSOFT_DRIVERS=null plays into nothing (CI);
// ALSOFT_DRIVERS=wave with ALSOFT_CONF naming a file that holds "[wave]\nfile = /tmp/heard.wav"
// writes what a player would hear (add "[general]\nsample-type = int16" for 16-bit samples). The
// wave writer runs in real time, from opening the device until closing it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sb {

struct OpenAlAudioDeviceDef {
  int sources = 16;  // how many sounds may overlap
};

class OpenAlAudioDevice : public AudioDevice {
 public:
  // The default device of OpenAL Soft (ALSOFT_DRIVERS picks its backend), or nullptr after one
  // "audio: ..." log line saying why there is none.
  static std::unique_ptr<OpenAlAudioDevice> Open(const OpenAlAudioDeviceDef& def = {});
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string_view backendName() const override { return "openal"; }
  const std::string& deviceName() const { return deviceName_; }
  std::size_t sourceCount() const { return voices_.size(); }
  std::size_t bufferCount() const { return buffers_.size(); }

  AudioVoice Play(const AudioClip& clip, const PlayDef& def) override;
  bool IsPlaying(AudioVoice voice) const override;
  void Stop(AudioVoice voice) override;
  void StopAll() override;
  void SetVolume(AudioVoice voice, float volume) override;
  void SetPaused(AudioVoice voice, bool paused) override;

 private:
  struct Voice {
    unsigned source = 0;
    uint32_t generation = 0;
    uint64_t startedAt = 0;  // play sequence number, to find the oldest
    unsigned buffer = 0;     // what it last started, with its pitch and gain
    float pitch = 1.f, gain = 0.f;
    bool loop = false;  // a loop (the music) is never taken for a one-shot
  };
  static constexpr float kMergeSeconds = 0.05f;

  OpenAlAudioDevice(void* device, void* context, std::vector<Voice> voices);
  void MakeCurrent() const;
  unsigned BufferFor(const AudioClip& clip);
  std::size_t PickVoice() const;
  // The voice that has just started `buffer` at `pitch`, or voices_.size().
  std::size_t JustStarted(unsigned buffer, float pitch) const;
  const Voice* Find(AudioVoice voice) const;
  void ReportFailure(const char* what);

  void* device_;   // ALCdevice
  void* context_;  // ALCcontext
  std::string deviceName_;
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, unsigned> buffers_;  // by clip id
  uint64_t playCount_ = 0;
  bool failureReported_ = false;
};

}  // namespace sb
