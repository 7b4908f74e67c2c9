#pragma once
// Ogg Vorbis files decoded whole at load time (stb_vorbis); our clips are short.
#include <cstdint>
#include <span>

#include "platform/audio/PcmData.h"

namespace sb {

class VorbisCodec {
 public:
  // Throws AudioFormatError when the data is not a decodable Ogg Vorbis stream.
  static PcmData Decode(std::span<const uint8_t> bytes);
  static bool LooksLikeOgg(std::span<const uint8_t> bytes);
};

}  // namespace sb
