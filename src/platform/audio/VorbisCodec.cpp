#include "platform/audio/VorbisCodec.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/AudioFormatError.h"

namespace sb {
namespace {

// libvorbisfile reads through callbacks; this one serves a span of memory.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;

  static size_t Read(void* out, size_t size, size_t count, void* self) {
    auto& r = *static_cast<MemoryReader*>(self);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, r.bytes.size() - r.at);
    std::memcpy(out, r.bytes.data() + r.at, n);
    r.at += n;
    return size ? n / size : 0;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(self);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(r.at)
                                                  : ogg_int64_t(r.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(r.bytes.size())) return -1;
    r.at = std::size_t(to);
    return 0;
  }
  static long Tell(void* self) { return long(static_cast<MemoryReader*>(self)->at); }
};

constexpr ov_callbacks kCallbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};

// Owns the decoder state so every exit path clears it.
class OpenFile {
 public:
  explicit OpenFile(std::span<const uint8_t> bytes) : reader_{bytes} {
    if (ov_open_callbacks(&reader_, &file_, nullptr, 0, kCallbacks) != 0)
      throw AudioFormatError("Ogg: not a decodable Ogg Vorbis stream");
  }
  ~OpenFile() { ov_clear(&file_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  OggVorbis_File* get() { return &file_; }

 private:
  MemoryReader reader_;
  OggVorbis_File file_{};
};

// The room to set aside for the samples, after refusing a header no clip of ours would have.
std::size_t CheckLayout(OggVorbis_File* file, int& channels, int& rate) {
  const vorbis_info* info = ov_info(file, -1);
  if (!info) throw AudioFormatError("Ogg: the stream has no Vorbis header");
  channels = info->channels;
  if (channels != 1 && channels != 2)
    throw AudioFormatError("Ogg: expected 1 or 2 channels, found " + std::to_string(channels));
  if (info->rate < 8000 || info->rate > 192000)
    throw AudioFormatError("Ogg: expected a sample rate of 8000 to 192000 Hz, found " + std::to_string(info->rate));
  rate = int(info->rate);
  const double maxFrames = VorbisCodec::kMaxSeconds * rate;
  // The total comes from the last page's position; a damaged file may claim anything there.
  const ogg_int64_t total = ov_pcm_total(file, -1);
  if (total > ogg_int64_t(maxFrames))
    throw AudioFormatError("Ogg: the stream claims " + std::to_string(total / rate) + " s, more than the " +
                           std::to_string(int(VorbisCodec::kMaxSeconds)) + " s a clip may last");
  return total > 0 ? std::size_t(total) * std::size_t(channels) : 0;
}

}  // namespace

bool VorbisCodec::LooksLikeOgg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

PcmData VorbisCodec::Decode(std::span<const uint8_t> bytes) {
  OpenFile file(bytes);
  PcmData pcm;
  pcm.samples.reserve(CheckLayout(file.get(), pcm.channels, pcm.sampleRate));
  const std::size_t maxSamples = std::size_t(kMaxSeconds * pcm.sampleRate) * std::size_t(pcm.channels);
  char buffer[8192];
  int section = 0;
  for (;;) {
    const long n = ov_read(file.get(), buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a damaged page was skipped; what follows still plays
    if (n < 0) break;            // the rest cannot be decoded: keep what came before
    // A chained stream may change its layout midway; our clips never do.
    const vorbis_info* info = ov_info(file.get(), section);
    if (!info || info->channels != pcm.channels || info->rate != pcm.sampleRate)
      throw AudioFormatError("Ogg: the stream changes its channels or rate midway");
    const std::size_t count = std::size_t(n) / sizeof(int16_t);
    if (pcm.samples.size() + count > maxSamples)
      throw AudioFormatError("Ogg: the stream lasts more than the " + std::to_string(int(kMaxSeconds)) +
                             " s a clip may last");
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    pcm.samples.insert(pcm.samples.end(), samples, samples + count);
  }
  if (pcm.samples.empty()) throw AudioFormatError("Ogg: not a decodable Ogg Vorbis stream");
  return pcm;
}

}  // namespace sb
