#pragma once
// A sound ready to play: decoded once, shared by every source that plays it. Backends upload it
// once and find their copy by id().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/audio/PcmData.h"

namespace sb {

// A sound file that is missing or cannot be decoded; the message names the file.
class AudioClipError : public std::runtime_error {
 public:
  AudioClipError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class AudioClip {
 public:
  AudioClip(std::string name, PcmData pcm);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Reads a WAV or Ogg Vorbis file, told apart by content. `name` defaults to the file's path.
  // Both throw AudioClipError naming the file (or `name` for bytes already in memory).
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string name = {});
  static std::shared_ptr<const AudioClip> Decode(std::span<const uint8_t> bytes, std::string name);

  // The path the scene refers to it by, relative to the assets folder.
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  int frequency() const { return pcm_.sampleRate; }
  int channels() const { return pcm_.channels; }
  std::size_t frames() const { return pcm_.frames(); }
  float length() const { return pcm_.seconds(); }
  const PcmData& pcm() const { return pcm_; }

 private:
  std::string name_;
  uint64_t id_;
  PcmData pcm_;
};

// How components hold clips: shared, never changed after loading; empty for "no clip".
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sb
