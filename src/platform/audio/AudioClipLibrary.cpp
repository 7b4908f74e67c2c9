/*
 * Hands out one shared clip per relative path, searching the roots in order on the first request
 * and answering from the cache afterwards.
 */
#include "platform/audio/AudioClipLibrary.h"

namespace sb {

AudioClipLibrary::AudioClipLibrary(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(const std::string& relativePath) {
  if (auto it = clips_.find(relativePath); it != clips_.end()) return it->second;
  auto clip = AudioClip::Load(Resolve(relativePath), relativePath);
  // Stored only after Load succeeds, so a failed path is tried again next time.
  clips_.emplace(relativePath, clip);
  return clip;
}

std::filesystem::path AudioClipLibrary::Resolve(const std::string& relativePath) const {
  std::string looked;
  for (const auto& root : roots_) {
    std::filesystem::path file = root / relativePath;
    std::error_code ec;
    // The error_code overload does not throw, so an unreachable root just counts as a miss and the
    // next is tried.
    if (std::filesystem::is_regular_file(file, ec)) return file;
    looked += (looked.empty() ? "" : ", ") + root.string();
  }
  throw AudioClipError(relativePath,
                       "no such file (looked in " + (looked.empty() ? std::string("no folder") : looked) + ")");
}

}  // namespace sb
