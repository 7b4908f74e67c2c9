#pragma once
// When the game meets an engine assert, an uncaught error or a fatal signal, it leaves a folder in
// the data directory, crashes/<time>-<pid>/, holding what happened (reason.txt), the log's last
// lines (log-tail.txt), the replay so far (replay.txt) and, where a frame was drawn, a screenshot
// (screenshot.png), and says on stderr and in the log where it is. One bundle per process: an
// assert that goes on to abort does not write a second one.
#include <functional>
#include <string>

namespace sb {

struct CrashBundleSources {
  std::string dataDir;
  std::string logFile;
  std::function<std::string()> replay;                      // the replay so far
  std::function<bool(const std::string& path)> screenshot;  // false: no frame to save
};

// Writes a bundle for `reason` from `sources` and returns its folder (empty when it could not be made).
std::string WriteCrashBundle(const CrashBundleSources& sources, const std::string& reason);
// The last `lines` lines of a text file; empty when it cannot be read.
std::string FileTail(const std::string& path, std::size_t lines);

class CrashBundle {
 public:
  // Installs the assert handler, the terminate handler and the fatal signal handlers.
  static void Install(CrashBundleSources sources);
  // Puts the previous handlers back.
  static void Uninstall();
  // The bundle for `reason`, unless one was written already; returns its folder or empty.
  static std::string WriteOnce(const std::string& reason);
};

}  // namespace sb
