#pragma once
// Decoded sound: 16-bit signed samples, interleaved by channel.
#include <cstdint>
#include <vector>

namespace sb {

struct PcmData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.f; }
};

}  // namespace sb
