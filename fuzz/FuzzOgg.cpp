// Ogg Vorbis clips: any bytes decode or give an AudioFormatError, within the length a clip may have.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/AudioFormatError.h"
#include "platform/audio/VorbisCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    sb::PcmData pcm = sb::VorbisCodec::Decode(std::span<const uint8_t>(data, size));
    if (pcm.channels != 1 && pcm.channels != 2) __builtin_trap();
    if (pcm.seconds() > float(sb::VorbisCodec::kMaxSeconds)) __builtin_trap();
  } catch (const sb::AudioFormatError&) {
  }
  return 0;
}
