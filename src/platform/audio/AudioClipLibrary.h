#pragma once
// The clips of one game, shared by path. A scene names a clip by its path relative to the assets
// folder; the library looks for it under each root in turn (the authored assets, then the files
// generated into the build tree) and loads it once.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sb {

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(std::vector<std::filesystem::path> roots);

  // Throws AudioClipError naming `relativePath` when no root holds a readable sound by that path.
  std::shared_ptr<const AudioClip> Get(const std::string& relativePath);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

 private:
  std::filesystem::path Resolve(const std::string& relativePath) const;

  std::vector<std::filesystem::path> roots_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace sb
