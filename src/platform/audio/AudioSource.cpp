/*
 * Starts one-shots on the world's device and keeps their handles, so that Stop and isPlaying
 * concern only this source's sounds. PlayOneShot adds a handle after each successful start, first
 * pruning those that have ended.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sb {
namespace {

// More handles than the device has voices would only name sounds already cut off.
constexpr std::size_t kMaxVoices = 32;

}  // namespace

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    log::Warn("audio: {}: PlayOneShot without a clip", gameObject().Path());
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Warn("audio: {}: cannot play {} on a disabled audio source", gameObject().Path(), clip->name());
    return;
  }
  AudioService& service = AudioService::Of(world());
  if (service.suspended()) return;
  // Volume and pitch are passed by value here, so later changes to the fields affect only later
  // plays.
  AudioVoice voice = service.device().Play(*clip, {volume * volumeScale, pitch});
  if (!voice) return;
  Forget();
  // The oldest handle goes first; its sound may play on, but Stop no longer reaches it.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(voice);
}

void AudioSource::Stop() {
  // Returning early keeps disabling a source that holds no handles from installing an audio
  // service.
  if (voices_.empty()) return;
  AudioDevice& device = AudioService::Of(world()).device();
  for (AudioVoice v : voices_) device.Stop(v);
  voices_.clear();
}

bool AudioSource::isPlaying() const {
  // Get, unlike Of, installs nothing, so a mere query leaves the world unchanged.
  auto* service = world().Get<AudioService>();
  if (!service) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](AudioVoice v) { return service->device().IsPlaying(v); });
}

void AudioSource::Forget() {
  AudioDevice& device = AudioService::Of(world()).device();
  std::erase_if(voices_, [&](AudioVoice v) { return !device.IsPlaying(v); });
}

}  // namespace sb
