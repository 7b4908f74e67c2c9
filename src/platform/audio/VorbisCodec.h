#pragma once
// Ogg Vorbis files decoded whole at load time (libvorbisfile); our clips are short.
#include <cstdint>
#include <span>

#include "platform/audio/PcmData.h"

namespace sb {

class VorbisCodec {
 public:
  // The longest clip accepted: longer ones are refused before anything is allocated for them.
  static constexpr double kMaxSeconds = 600;

  // Throws AudioFormatError when the data is not a decodable Ogg Vorbis stream, or its header
  // names an implausible layout (channels other than 1 or 2, a rate outside 8-192 kHz, a length
  // over kMaxSeconds). A stream cut short gives what decodes before the cut.
  static PcmData Decode(std::span<const uint8_t> bytes);
  static bool LooksLikeOgg(std::span<const uint8_t> bytes);
};

}  // namespace sb
