#pragma once
// Where the running game reads its assets. An installed game keeps them beside its executable
// (<prefix>/bin/sugarblade and <prefix>/share/sugarblade, the authored and the generated ones in one
// folder), so it runs from whatever prefix it was installed or unpacked into; a game run from its
// build tree reads the source assets and the build's generated ones where the build left them.
#include <filesystem>
#include <string>

namespace sb {

struct AssetRoots {
  std::filesystem::path authored;   // scene.json, scene/
  std::filesystem::path generated;  // holds generated/ (sounds, sprites, fonts, icons)
  bool installed = false;
};

// The installed folder, `installedRelative` to the folder of `executable`, when it holds a
// scene.json; else `buildTree`.
AssetRoots FindAssetRoots(const std::filesystem::path& executable, const std::filesystem::path& installedRelative,
                          const AssetRoots& buildTree);
// The running executable's roots (looked up once).
const AssetRoots& RunningAssetRoots();

}  // namespace sb
