/*
 * Stands in for playback by logging each play with its start time and length, then answering
 * IsPlaying from the clock. Voice indexes are running play numbers, which Find maps to positions
 * in the bounded log.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace sb {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

AudioVoice RecordingAudioDevice::Play(const AudioClip& clip, const PlayDef& def) {
  // The floor on pitch avoids dividing by zero; the record keeps the pitch as requested.
  double length = clip.length() / std::max(def.pitch, 0.01f);
  played_.push_back({clip.name(), def.volume, def.pitch, Now(), length, false});
  if (played_.size() > kMaxRecords) played_.pop_front();
  return {++playCount_, 1};
}

const PlayedSound* RecordingAudioDevice::Find(AudioVoice voice) const {
  // After 10003 plays with 10000 kept, firstKept is 4, so voice 4 is played_[0] and voices 1 to 3
  // are gone. After Clear, no earlier voice is found.
  std::size_t firstKept = playCount_ - played_.size() + 1;
  if (!voice || voice.index < firstKept || voice.index > playCount_) return nullptr;
  return &played_[voice.index - firstKept];
}

bool RecordingAudioDevice::IsPlaying(AudioVoice voice) const {
  const PlayedSound* p = Find(voice);
  return p && !p->stopped && Now() < p->time + p->length;
}

void RecordingAudioDevice::Stop(AudioVoice voice) {
  if (auto* p = const_cast<PlayedSound*>(Find(voice))) p->stopped = true;
}

void RecordingAudioDevice::StopAll() {
  for (auto& p : played_) p.stopped = true;
}

}  // namespace sb
