/*
 * Turns sound files or in-memory bytes into immutable shared clips, each with its own id. Load
 * reads the whole file and then decodes like Decode; both turn a format error into an
 * AudioClipError naming the source, so callers have one type to catch for bad data.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioFormatError.h"
#include "platform/audio/VorbisCodec.h"
#include "platform/audio/WavCodec.h"

namespace sb {
namespace {

uint64_t NextClipId() {
  // Atomic, so clips created on different threads still get distinct ids; the first is 1.
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  // With the error_code overload a failed query returns false instead of throwing
  // filesystem_error, and ends as "no such file".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw AudioClipError(file.string(), "no such file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AudioClipError(file.string(), std::strerror(errno));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw AudioClipError(file.string(), "read error");
  return bytes;
}

// The content decides the format, so a file's extension plays no part.
PcmData DecodeAny(std::span<const uint8_t> bytes) {
  if (WavCodec::LooksLikeWav(bytes)) return WavCodec::Decode(bytes);
  if (VorbisCodec::LooksLikeOgg(bytes)) return VorbisCodec::Decode(bytes);
  throw AudioFormatError("neither a WAV nor an Ogg Vorbis file");
}

}  // namespace

AudioClipError::AudioClipError(const std::string& path, const std::string& reason)
    : std::runtime_error("sound file " + path + ": " + reason), path_(path) {}

AudioClip::AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), id_(NextClipId()), pcm_(std::move(pcm)) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
  std::vector<uint8_t> bytes = ReadFile(file);
  try {
    // An empty name falls back to the file's path.
    return std::make_shared<const AudioClip>(name.empty() ? file.string() : std::move(name), DecodeAny(bytes));
  } catch (const AudioFormatError& e) {
    throw AudioClipError(file.string(), e.what());
  }
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name) {
  try {
    // The clip takes the name only once decoding has succeeded: the catch below still has it.
    return std::make_shared<const AudioClip>(std::move(name), DecodeAny(bytes));
  } catch (const AudioFormatError& e) {
    throw AudioClipError(name, e.what());
  }
}

}  // namespace sb
