#pragma once
// The game's log: console, a file in the data directory, and a capture that tests can read.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sb::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// A log file is kept to a few MB: past maxBytes it becomes <name>.1.log (the older ones move up to
// <name>.<olderFiles>.log, and the oldest goes) and a fresh file starts.
struct FileLimits {
  std::size_t maxBytes = std::size_t(4) << 20;
  std::size_t olderFiles = 3;
};

// Adds a log file (created with its folder if needed). Returns false and logs why when it cannot.
// A file that fails later (a full disk) is reported once on stderr; the game plays on.
bool OpenFile(const std::string& path, FileLimits limits = {});
// Closes every log file (tests that open their own), while no other thread logs.
void CloseFiles();
void SetConsoleLevel(Level level);

// Everything logged while a Capture lives is kept in it, in order.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void KeepInCapture(std::string_view message);
  std::vector<std::string> lines_;
};

}  // namespace sb::log
