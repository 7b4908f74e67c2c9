// The log file stays a few MB however long the game runs, and a disk that fails every write says
// so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Log, TheFileRotatesThroughAFewFilesOfBoundedSize) {
  fs::path dir = fs::path(testing::TempDir()) / ("sb_log_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(log::OpenFile((dir / "game.log").string(), {4000, 2}));
  for (int i = 0; i < 500; ++i) log::Debug("test: line {} of a long session", i);
  log::CloseFiles();
  for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_LE(fs::file_size(dir / name), 4000u) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "game.3.log")) << "the oldest file goes";
  fs::remove_all(dir);
}

TEST(Log, AFullDiskIsReportedOnce) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  log::Capture capture;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(log::OpenFile("/dev/full"));
  for (int i = 0; i < 300; ++i) log::Warn("test: warning {} that cannot be kept", i);
  log::CloseFiles();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "log: cannot write the log"), 1) << err.substr(0, 500);
  EXPECT_EQ(Count(err, "LOG ERROR"), 0);
  EXPECT_TRUE(capture.Contains("log: cannot write the log"));
  EXPECT_EQ(Count(err, "test: warning 299"), 1) << "the console goes on";
}

}  // namespace
}  // namespace sb
