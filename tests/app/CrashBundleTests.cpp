// The crash bundle: written on an engine assert, an uncaught error and a fatal signal.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/App.h"
#include "app/CrashBundle.h"
#include "platform/core/Assert.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing bundle file shows up as a failed
// expectation and not as an exception.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The body of EXPECT_DEATH runs in a child process, so nothing it changes in memory comes back to
// the test. What does come back is its stderr, matched against the pattern, and the files under
// `dir_`, which the parent reads afterwards.
class CrashBundleTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("sb_crash_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child process looks for it.
    std::ofstream(dir_ / "sugarblade.log") << "line 1\nline 2\nthe last line\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  CrashBundleSources Sources() const {
    CrashBundleSources s;
    s.dataDir = dir_.string();
    s.logFile = (dir_ / "sugarblade.log").string();
    s.replay = [] { return std::string("sugarblade-replay 1\nseed 9\nframes 35\n"); };
    s.screenshot = [](const std::string&) { return false; };  // no frame was drawn
    return s;
  }
  // The one bundle folder written, checked for its files.
  fs::path OnlyBundle() const {
    std::vector<fs::path> bundles;
    for (const auto& e : fs::directory_iterator(dir_ / "crashes")) bundles.push_back(e.path());
    EXPECT_EQ(bundles.size(), 1u);
    // EXPECT_EQ records a failure but carries on, so this keeps the code below from indexing an
    // empty list.
    if (bundles.empty()) return {};
    EXPECT_NE(Read(bundles[0] / "log-tail.txt").find("the last line"), std::string::npos);
    EXPECT_EQ(Read(bundles[0] / "replay.txt"), "sugarblade-replay 1\nseed 9\nframes 35\n");
    EXPECT_FALSE(fs::exists(bundles[0] / "screenshot.png"));
    return bundles[0];
  }

  fs::path dir_;
};

TEST_F(CrashBundleTest, AFatalSignalWritesTheBundleAndSaysWhere) {
  EXPECT_DEATH(
      {
        CrashBundle::Install(Sources());
        std::raise(SIGSEGV);
      },
      "fatal signal 11 .*crash bundle written to .*/crashes/");
  EXPECT_NE(Read(OnlyBundle() / "reason.txt").find("fatal signal 11"), std::string::npos);
}

TEST_F(CrashBundleTest, AnUncaughtErrorWritesTheBundle) {
  EXPECT_DEATH(
      {
        CrashBundle::Install(Sources());
        // What the runtime does with an error that leaves main.
        try {
          throw std::runtime_error("the course ran out");
        } catch (...) {
          // Called inside the handler, while the exception is still the current one. That is how a
          // terminate handler can reach its message, which reason.txt must contain.
          std::terminate();
        }
      },
      "crash bundle written to");
  EXPECT_EQ(Read(OnlyBundle() / "reason.txt"), "uncaught error: the course ran out\n");
}

TEST_F(CrashBundleTest, AnEngineAssertWritesOneBundleEvenWhenItGoesOnToAbort) {
  EXPECT_DEATH(
      {
        CrashBundle::Install(Sources());
        SB_ASSERT(1 + 1 == 3, "arithmetic");
        std::abort();  // a release build carries on after an assert
      },
      "engine assert: arithmetic");
  // The abort raises a signal of its own after the assert. The reason must still be the assert's
  // expression, and OnlyBundle fails if the signal added a second folder.
  EXPECT_NE(Read(OnlyBundle() / "reason.txt").find("1 + 1 == 3"), std::string::npos);
}

// Goes through the real command line and App::Run, so the log and replay come from the running
// game. OnlyBundle does not fit here because it looks for the fixture's fixed texts.
TEST_F(CrashBundleTest, TheGameInstallsItAtLaunch) {
  std::string dir = dir_.string();
  std::vector<std::string> args = {"sugarblade", "--headless",    "--audio", "null",       "--frames",
                                   "100",        "--crash-drill", "signal",  "--data-dir", dir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ParseResult parsed = ParseOptions(int(argv.size()), argv.data());
  ASSERT_EQ(parsed.exitCode, -1);
  EXPECT_DEATH(App(parsed.options).Run(), "fatal signal 11 .*crash bundle written to .*/crashes/");
  fs::path bundle = fs::directory_iterator(dir_ / "crashes")->path();
  EXPECT_NE(Read(bundle / "log-tail.txt").find("app: crash drill: signal"), std::string::npos);
  // A find that may match only at position 0, which makes it a test of the beginning. No seed was
  // passed, so the text after "seed " is not known in advance.
  EXPECT_EQ(Read(bundle / "replay.txt").rfind("sugarblade-replay 1\nseed ", 0), 0u);
}

// Two of four lines gives "c" and "d"; asking for more lines than there are gives the whole file;
// a path that cannot be read gives no text.
TEST(FileTail, KeepsTheLastLines) {
  fs::path file = fs::path(testing::TempDir()) / ("sb_tail_" + std::to_string(::getpid()));
  std::ofstream(file) << "a\nb\nc\nd\n";
  EXPECT_EQ(FileTail(file.string(), 2), "c\nd\n");
  EXPECT_EQ(FileTail(file.string(), 10), "a\nb\nc\nd\n");
  EXPECT_EQ(FileTail("/nonexistent/file", 3), "");
  fs::remove(file);
}

}  // namespace
}  // namespace sb
