#pragma once
// The command line of the sugarblade executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/GraphicsContext.h"

namespace sb {

struct Options {
  bool headless = false;
  // A window steps the game by whole frames of its rate and ad answers keep game time, as in a
  // headless run: the browser's pictures can be compared with a headless run's screenshot.
  bool lockstep = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::optional<uint64_t> seed;    // none: a fresh seed from the system at each launch
  std::string dataDir;             // empty: $XDG_DATA_HOME/sugarblade
  // Named by --data-dir: a folder that cannot be made stops the launch (the usual folder only warns,
  // and the game plays on without saving).
  bool dataDirGiven = false;
  std::string scene;
  bool stats = false;
  std::string screenshot;  // write the last frame as PNG
  std::string input;       // scripted input file
  std::string audio = "openal";
  std::string ads = "fill";
  GlApi gl = GlApi::Core;  // --gl core|es
  bool fullscreen = false;
  bool reducedMotion = false;
  bool frameOverlay = false;
  int width = 540, height = 960;
  // Integer preferences written before the first frame ("Level=50"), for bots and benchmarks.
  std::vector<std::pair<std::string, int>> prefs;
  std::string lang;            // en, es, pt-BR...: the texts' language for this run
  std::string bot;             // novice, casual or expert: a computer player plays
  std::optional<int> levels;   // stop after this many level ends
  std::string record;          // write a replay of the run here
  std::string replay;          // play this replay back and check its hashes
  std::optional<int> preview;  // write this level's course as a PNG and exit
  std::string previewFile;     // where the preview goes (default: preview-level-L-seed-S.png)
  std::string crashDrill;      // assert, error or signal after one second: tests the crash bundle
  // --daily DATE: the day taken for today, whose course the menu's starts play (days since 1970-01-01, UTC).
  std::optional<int32_t> daily;
};

struct ParseResult {
  Options options;
  int exitCode = -1;  // >= 0: exit now with this code (help, version, bad usage)
};

ParseResult ParseOptions(int argc, char** argv);
// $XDG_DATA_HOME/sugarblade, or ~/.local/share/sugarblade; where neither variable is set (a phone)
// the system's per-user folder for the app (`systemPath`), else ./sugarblade-data.
std::string DataDirFor(const char* xdgDataHome, const char* home, const std::string& systemPath);
// DataDirFor with the environment and the system's folder.
std::string DefaultDataDir();

}  // namespace sb
