#include "platform/audio/VorbisCodec.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/audio/AudioFormatError.h"

// The implementation lives in Debian's libstb; this is the declarations only.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace sb {

bool VorbisCodec::LooksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

PcmData VorbisCodec::Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) throw AudioFormatError("Ogg: file is too large");
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &decoded);
  if (frames <= 0 || !decoded) {
    std::free(decoded);
    throw AudioFormatError("Ogg: not a decodable Ogg Vorbis stream");
  }
  PcmData pcm{rate, channels, std::vector<int16_t>(decoded, decoded + std::size_t(frames) * std::size_t(channels))};
  std::free(decoded);  // stb_vorbis allocates with malloc
  if (channels != 1 && channels != 2)
    throw AudioFormatError("Ogg: expected 1 or 2 channels, found " + std::to_string(channels));
  return pcm;
}

}  // namespace sb
