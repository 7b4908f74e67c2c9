#pragma once
// A component that plays clips through its world's audio device. Every sound is a one-shot:
// sounds overlap freely and each keeps the pitch the source had when it started.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class AudioSource : public Component {
  SB_COMPONENT(AudioSource)
 public:
  float volume = 1.f;
  float pitch = 1.f;

  AudioSource() = default;
  // A copy (Instantiate) starts silent: the sounds still belong to the original.
  AudioSource(const AudioSource& o) : Component(o), volume(o.volume), pitch(o.pitch) {}

  static void Reflect(ClassBuilder<AudioSource>& c) {
    c.Field("volume", &AudioSource::volume).Field("pitch", &AudioSource::pitch);
  }

  // Plays `clip` once at volume × volumeScale and the current pitch. A disabled source, or one on
  // an inactive object, plays nothing (logged, like a missing clip).
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
  // Stops the sounds this source started.
  void Stop();
  // True while any sound this source started is still heard.
  bool isPlaying() const;

  void OnDisable() override { Stop(); }

 private:
  void Forget();

  // Handles of the sounds started here, so that Stop and deactivation can end them.
  std::vector<AudioVoice> voices_;
};

}  // namespace sb
