#include "app/AssetRoots.h"

#include <system_error>

namespace sb {

AssetRoots FindAssetRoots(const std::filesystem::path& executable, const std::filesystem::path& installedRelative,
                          const AssetRoots& buildTree) {
  if (executable.empty()) return buildTree;
  std::filesystem::path dir = (executable.parent_path() / installedRelative).lexically_normal();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir / "scene.json", ec)) return buildTree;
  return {dir, dir, true};
}

const AssetRoots& RunningAssetRoots() {
  static const AssetRoots roots = [] {
    std::filesystem::path executable;
#ifndef __EMSCRIPTEN__
    std::error_code ec;
    executable = std::filesystem::read_symlink("/proc/self/exe", ec);  // empty when it cannot be read
#endif
    return FindAssetRoots(executable, SUGARBLADE_INSTALLED_ASSET_DIR,
                          {SUGARBLADE_ASSET_DIR, SUGARBLADE_GENERATED_ASSET_DIR, false});
  }();
  return roots;
}

}  // namespace sb
