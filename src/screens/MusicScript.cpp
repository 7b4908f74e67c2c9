#include "screens/MusicScript.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "screens/UIScript.h"
#include "state/Prefs.h"

namespace sb {

void MusicScript::Reflect(ClassBuilder<MusicScript>& c) {
  c.Field("loop", &MusicScript::loop)
      .Field("volume", &MusicScript::volume)
      .Field("runVolume", &MusicScript::runVolume)
      .Field("duckedVolume", &MusicScript::duckedVolume)
      .Field("fadeSeconds", &MusicScript::fadeSeconds);
}

float MusicScript::TargetGain() const {
  if (!loop || !IsOn("Music") || !IsOn("MusicLoop")) return 0.f;
  const UIScript* ui = UIScript::Instance();
  const UIScript::Screen screen = ui ? ui->screen() : UIScript::Screen::Menu;
  switch (screen) {
    case UIScript::Screen::Menu:
      return volume;
    case UIScript::Screen::Crash:
    case UIScript::Screen::Finish:
      return duckedVolume;
    default:
      return runVolume;
  }
}

void MusicScript::Update() {
  AudioService& service = AudioService::Of(world());
  if (service.suspended()) {  // every sound has been stopped: the loop starts afresh on return
    voice_ = {};
    gain_ = 0.f;
    return;
  }
  AudioDevice& device = service.device();
  const UIScript* ui = UIScript::Instance();
  // Held on the pause screen, and while a full-screen ad covers the game.
  const AdsSdk* ads = world().Get<AdsSdk>();
  const bool pause = (ui && ui->screen() == UIScript::Screen::Paused) || (ads && ads->IsBlockingInput());
  if (voice_ && pause != paused_) device.SetPaused(voice_, pause);
  paused_ = pause;
  if (voice_ && !pause && !device.IsPlaying(voice_)) voice_ = {};  // its voice was taken or lost
  const float target = TargetGain();
  if (!voice_ && target > 0.f && !pause) {
    voice_ = device.Play(*loop, {0.f, 1.f, true});
    gain_ = 0.f;
  }
  if (!voice_ || pause) return;
  // Real seconds: the fades keep their pace over a level played slower.
  const float seconds = world().frameTime() / std::max(world().timeScale(), 0.01f);
  const float step = std::max({volume, runVolume, duckedVolume}) * seconds / std::max(fadeSeconds, 0.01f);
  const float next = gain_ < target ? std::min(target, gain_ + step) : std::max(target, gain_ - step);
  if (next != gain_) device.SetVolume(voice_, gain_ = next);
  if (gain_ <= 0.f && target <= 0.f) Stop();
}

void MusicScript::OnDisable() { Stop(); }

void MusicScript::Stop() {
  if (voice_)
    if (auto* service = world().Get<AudioService>()) service->device().Stop(voice_);
  voice_ = {};
  gain_ = 0.f;
  paused_ = false;
}

}  // namespace sb
