#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace sb {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

namespace {

// The generation that tells a loop's handle (an index into the loops) from a one-shot's.
constexpr uint32_t kLoopGeneration = 2;

}  // namespace

AudioVoice RecordingAudioDevice::Play(const AudioClip& clip, const PlayDef& def) {
  double length = clip.length() / std::max(def.pitch, 0.01f);
  PlayedSound record{clip.name(), def.volume, def.pitch, Now(), length, false, def.loop, false};
  if (def.loop) {
    loops_.push_back(record);
    return {uint32_t(loops_.size()), kLoopGeneration};
  }
  played_.push_back(record);
  if (played_.size() > kMaxRecords) played_.pop_front();
  return {++playCount_, 1};
}

const PlayedSound* RecordingAudioDevice::Find(AudioVoice voice) const {
  if (voice.generation == kLoopGeneration) return voice.index <= loops_.size() ? &loops_[voice.index - 1] : nullptr;
  std::size_t firstKept = playCount_ - played_.size() + 1;
  if (!voice || voice.index < firstKept || voice.index > playCount_) return nullptr;
  return &played_[voice.index - firstKept];
}

bool RecordingAudioDevice::IsPlaying(AudioVoice voice) const {
  const PlayedSound* p = Find(voice);
  return p && !p->stopped && !p->paused && (p->loop || Now() < p->time + p->length);
}

void RecordingAudioDevice::Stop(AudioVoice voice) {
  if (PlayedSound* p = Mutable(voice)) p->stopped = true;
}

void RecordingAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (PlayedSound* p = Mutable(voice)) p->volume = volume;
}

void RecordingAudioDevice::SetPaused(AudioVoice voice, bool paused) {
  if (PlayedSound* p = Mutable(voice); p && !p->stopped) p->paused = paused;
}

void RecordingAudioDevice::StopAll() {
  for (auto& p : played_) p.stopped = true;
  for (auto& p : loops_) p.stopped = true;
}

}  // namespace sb
