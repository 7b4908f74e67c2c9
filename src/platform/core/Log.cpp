#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace sb::log {

void KeepInCapture(std::string_view message);

namespace {

std::mutex gMutex;
Capture* gCapture = nullptr;
std::atomic<bool> gSinkFailureReported{false};

// A full disk fails every line written: say so once, not once a line. Straight to stderr, as
// logging it would fail again.
void ReportSinkFailure(const std::string& what) {
  if (gSinkFailureReported.exchange(true)) return;
  std::string message = "log: cannot write the log (" + what + "); further failures are not reported";
  std::fprintf(stderr, "[warning] %s\n", message.c_str());
  KeepInCapture(message);
}

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("sugarblade", console);
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::debug);
    l->set_error_handler(ReportSinkFailure);
    console->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void KeepInCapture(std::string_view message) {
  std::lock_guard lock(gMutex);
  if (gCapture) gCapture->lines_.emplace_back(message);
}

void Write(Level level, std::string_view message) {
  Logger().log(ToSpd(level), "{}", message);
  KeepInCapture(message);
}

bool OpenFile(const std::string& path, FileLimits limits) {
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, limits.maxBytes, limits.olderFiles);
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    Logger().sinks().push_back(sink);
    Logger().flush_on(spdlog::level::warn);
    gSinkFailureReported = false;
    return true;
  } catch (const std::exception& e) {
    Warn("log: cannot open log file {}: {}", path, e.what());
    return false;
  }
}

void CloseFiles() {
  Logger().flush();
  Logger().sinks().resize(1);  // the console stays
}

// Relies on the console being the first sink; OpenFile only adds at the back.
void SetConsoleLevel(Level level) { Logger().sinks().front()->set_level(ToSpd(level)); }

Capture::Capture() {
  std::lock_guard lock(gMutex);
  gCapture = this;
}

Capture::~Capture() {
  std::lock_guard lock(gMutex);
  // A later Capture may have taken over the pointer, and ending this one must not cut that one
  // off.
  if (gCapture == this) gCapture = nullptr;
}

bool Capture::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace sb::log
