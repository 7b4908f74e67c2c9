/*
 * Converts RIFF WAVE bytes to 16-bit samples and back. Decode checks the file header, then walks
 * the chunks from byte 12, remembering the format from a fmt chunk until a data chunk arrives, and
 * returns at the first data chunk. Numbers are assembled low byte first by hand, so the result
 * does not depend on the host's byte order. The read helpers do no bounds checks; their callers
 * establish the length first. Encode writes a fixed 44-byte header followed by the samples.
 */
#include "platform/audio/WavCodec.h"

#include <cstring>
#include <string>

#include "platform/audio/AudioFormatError.h"

namespace sb {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Bytes 0x44 0xAC read as 0xAC44, which is 44100. The caller must know that at + 1 lies inside the
// span.
uint16_t ReadU16(std::span<const uint8_t> b, std::size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t ReadU32(std::span<const uint8_t> b, std::size_t at) {
  return uint32_t(ReadU16(b, at)) | uint32_t(ReadU16(b, at + 2)) << 16;
}
bool TagIs(std::span<const uint8_t> b, std::size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

struct Format {
  uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

Format ReadFormat(std::span<const uint8_t> chunk) {
  if (chunk.size() < 16) throw AudioFormatError("WAV: fmt chunk is too short");
  // The byte rate at 8 and the block align at 12 are passed over; ReadSamples derives the frame
  // size from channels and bits instead.
  Format f{ReadU16(chunk, 0), ReadU16(chunk, 2), int(ReadU32(chunk, 4)), ReadU16(chunk, 14)};
  // WAVE_FORMAT_EXTENSIBLE keeps the real format code at the start of its sub-format GUID.
  if (f.code == kFormatExtensible && chunk.size() >= 26) f.code = ReadU16(chunk, 24);
  if (f.code != kFormatPcm)
    throw AudioFormatError("WAV: only PCM data is supported (format " + std::to_string(f.code) + ")");
  if (f.channels != 1 && f.channels != 2)
    throw AudioFormatError("WAV: expected 1 or 2 channels, found " + std::to_string(f.channels));
  if (f.bits != 8 && f.bits != 16)
    throw AudioFormatError("WAV: expected 8 or 16 bits per sample, found " + std::to_string(f.bits));
  // A rate of 2^31 or more turns negative in the conversion to int, so this test refuses it along
  // with zero.
  if (f.sampleRate <= 0) throw AudioFormatError("WAV: sample rate must be positive");
  return f;
}

std::vector<int16_t> ReadSamples(std::span<const uint8_t> data, const Format& f) {
  std::size_t bytesPerSample = std::size_t(f.bits / 8);
  std::size_t frameBytes = bytesPerSample * std::size_t(f.channels);
  // In 16-bit stereo a frame is 4 bytes, so 10 bytes of data give 2 frames and a count of 4
  // samples.
  std::size_t count = data.size() / frameBytes * std::size_t(f.channels);  // a torn last frame is dropped
  std::vector<int16_t> out(count);
  // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
  // becomes 32512.
  for (std::size_t i = 0; i < count; ++i)
    out[i] = f.bits == 8 ? int16_t((int(data[i]) - 128) << 8) : int16_t(ReadU16(data, i * 2));
  return out;
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// Byte by byte: GCC 12 at -O2 mistakes a range insert into a reserved empty vector for an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

bool WavCodec::LooksLikeWav(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && TagIs(bytes, 0, "RIFF") && TagIs(bytes, 8, "WAVE");
}

PcmData WavCodec::Decode(std::span<const uint8_t> bytes) {
  if (!LooksLikeWav(bytes)) throw AudioFormatError("WAV: not a RIFF WAVE file");
  Format format;
  bool haveFormat = false;
  // A pass needs a whole 8-byte chunk header; fewer bytes left over end the walk.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::size_t size = ReadU32(bytes, at + 4);
    // Writers that stream often leave the size too large; take what is there.
    std::span<const uint8_t> chunk = bytes.subspan(at + 8, std::min(size, bytes.size() - at - 8));
    if (TagIs(bytes, at, "fmt ")) {
      format = ReadFormat(chunk);
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      if (!haveFormat) throw AudioFormatError("WAV: data chunk before fmt chunk");
      PcmData pcm{format.sampleRate, format.channels, ReadSamples(chunk, format)};
      if (pcm.samples.empty()) throw AudioFormatError("WAV: data chunk holds no samples");
      return pcm;
    }
    // The stated size moves the walk on, not the shortened one, so a chunk that claims too much
    // ends the loop. A 5-byte chunk advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  throw AudioFormatError(haveFormat ? "WAV: no data chunk" : "WAV: no fmt chunk");
}

std::vector<uint8_t> WavCodec::Encode(const PcmData& pcm) {
  uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
  uint32_t blockAlign = uint32_t(pcm.channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
  // samples.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, uint32_t(pcm.channels));
  PutU32(out, uint32_t(pcm.sampleRate));
  PutU32(out, uint32_t(pcm.sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : pcm.samples) PutU16(out, uint16_t(s));
  return out;
}

}  // namespace sb
