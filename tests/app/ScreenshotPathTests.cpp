/*
 * Checks that ScreenshotPath gives each press its own file: one test writes a file at every
 * returned path while the time stands still, the other compares two names one millisecond apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/ScreenshotPath.h"

namespace sb {
namespace {

TEST(ScreenshotPath, PressesWithinOneMillisecondGetTheirOwnFiles) {
  auto dir = std::filesystem::temp_directory_path() / ("sb_shots_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto now = std::chrono::system_clock::now();
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    std::string path = ScreenshotPath(dir.string(), now);
    std::ofstream(path) << "png";
    names.insert(std::filesystem::path(path).filename().string());
  }
  // Removed before the assertion, because a failing ASSERT_EQ returns at once and would leave the
  // directory in the temp folder.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& n : names)
    EXPECT_TRUE(std::regex_match(n, std::regex(R"(screenshot-\d{8}-\d{6}-\d{3}(-[23])?\.png)"))) << n;
}

TEST(ScreenshotPath, NamesTellMillisecondsApart) {
  auto t = std::chrono::system_clock::now();
  EXPECT_NE(ScreenshotPath("/nonexistent", t), ScreenshotPath("/nonexistent", t + std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace sb
