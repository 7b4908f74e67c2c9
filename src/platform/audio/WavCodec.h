#pragma once
// Our own reader and writer for RIFF WAVE files: PCM, 8 or 16 bits, mono or stereo.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/PcmData.h"

namespace sb {

class WavCodec {
 public:
  // Throws AudioFormatError saying what is wrong with the data.
  static PcmData Decode(std::span<const uint8_t> bytes);
  // Always writes 16-bit PCM.
  static std::vector<uint8_t> Encode(const PcmData& pcm);
  static bool LooksLikeWav(std::span<const uint8_t> bytes);
};

}  // namespace sb
