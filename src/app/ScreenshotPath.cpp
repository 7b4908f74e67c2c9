/*
 * Builds a name from the local time and probes the disk until one is free; it creates no file, so
 * the name is not reserved until the caller writes it.
 */
#include "app/ScreenshotPath.h"

#include <fmt/format.h>

#include <ctime>
#include <filesystem>

namespace sb {

std::string ScreenshotPath(const std::string& dir, std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  std::time_t seconds = system_clock::to_time_t(now);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = fmt::format("{}/screenshot-{}-{:03}", dir, stamp, millis);
  std::string path = base + ".png";
  // Each try starts again from base, so suffixes replace one another instead of piling up.
  for (int n = 2; std::filesystem::exists(path); ++n) path = fmt::format("{}-{}.png", base, n);
  return path;
}

}  // namespace sb
