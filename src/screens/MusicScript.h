#pragma once
// The music loop under the menu and the run: one looping voice, heard while both the SOUND switch
// ("Music") and the MUSIC switch ("MusicLoop") are on. It fades from one level to the next rather
// than cutting: full on the menu, lower under a run's cuts (whose peaks need the room), lower
// still under the crash and finish screens' jingles, which are in keys of their own. It holds
// still while a level is paused and starts again from the top when the app comes back from the
// background (which stops every sound).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MusicScript : public Component {
  SB_COMPONENT(MusicScript)
 public:
  static void Reflect(ClassBuilder<MusicScript>& c);

  AudioClipPtr loop;
  float volume = 1.f;         // on the menu
  float runVolume = 0.5f;     // while a level is played (and paused, and ending)
  float duckedVolume = 0.4f;  // under the crash and finish screens
  float fadeSeconds = 0.4f;   // from silence to `volume`, and back

  void Update() override;
  void OnDisable() override;

  // The gain it plays at now (0 when silent), and whether its voice is held by the pause.
  float gain() const { return gain_; }
  bool paused() const { return paused_; }
  bool heard() const { return bool(voice_) && gain_ > 0.f && !paused_; }

 private:
  float TargetGain() const;
  void Stop();

  AudioVoice voice_;
  float gain_ = 0.f;
  bool paused_ = false;
};

}  // namespace sb
