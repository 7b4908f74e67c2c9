#pragma once
// The command line of the sugarblade executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sb {

struct Options {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  uint64_t seed = 1;
  std::string dataDir;  // empty: $XDG_DATA_HOME/sugarblade
  std::string scene;
  bool stats = false;
  std::string screenshot;  // write the last frame as PNG
  std::string input;       // scripted input file
  std::string audio = "openal";
  std::string ads = "fill";
  bool fullscreen = false;
  bool reducedMotion = false;
  bool frameOverlay = false;
  int width = 540, height = 960;
  // Integer preferences written before the first frame ("Level=50"), for bots and benchmarks.
  std::vector<std::pair<std::string, int>> prefs;
};

struct ParseResult {
  Options options;
  int exitCode = -1;  // >= 0: exit now with this code (help, version, bad usage)
};

ParseResult ParseOptions(int argc, char** argv);
// $XDG_DATA_HOME/sugarblade, or ~/.local/share/sugarblade.
std::string DefaultDataDir();

}  // namespace sb
