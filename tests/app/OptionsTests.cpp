#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "state/Daily.h"

namespace sb {
namespace {

// Takes the arguments by value because ParseOptions wants pointers to writable characters. They
// point into this copy, which lives until the call has returned.
ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "sugarblade");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return ParseOptions(int(argv.size()), argv.data());
}

TEST(Options, ReadsARunsSettings) {
  ParseResult r =
      Parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/sb", "--size", "720x1280", "--pref",
             "Level=50", "--pref", "Music=0", "--audio", "null", "--ads", "offline", "--gl", "es"});
  // Stops the test on a refused command line, where the settings below would say nothing.
  ASSERT_EQ(r.exitCode, -1);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120u);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.dataDir, "/tmp/sb");
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  // Repeated --pref flags add up and keep the order they were given in.
  EXPECT_EQ(r.options.prefs, (std::vector<std::pair<std::string, int>>{{"Level", 50}, {"Music", 0}}));
  EXPECT_EQ(r.options.audio, "null");
  EXPECT_EQ(r.options.ads, "offline");
  EXPECT_EQ(r.options.gl, GlApi::Es);
  // Parsed again without the flag, to show that the choice above came from "es" and not from the
  // default.
  EXPECT_EQ(Parse({}).options.gl, GlApi::Core);
  EXPECT_FALSE(r.options.lockstep);
  EXPECT_TRUE(Parse({"--lockstep"}).options.lockstep);
}

TEST(Options, ReadsTheBotsRecordingAndPreview) {
  ParseResult r = Parse({"--bot", "casual", "--levels", "3", "--record", "run.replay", "--preview", "20"});
  ASSERT_EQ(r.exitCode, -1);
  EXPECT_EQ(r.options.bot, "casual");
  EXPECT_EQ(r.options.levels, 3);
  EXPECT_EQ(r.options.record, "run.replay");
  EXPECT_EQ(r.options.preview, 20);
}

TEST(Options, WithoutSeedLeavesItToBeDrawnAtLaunch) {
  ParseResult r = Parse({"--headless"});
  ASSERT_EQ(r.exitCode, -1);
  // The seed is optional, so leaving it out stays distinct from every number, 0 included.
  EXPECT_FALSE(r.options.seed.has_value());
}

TEST(Options, ReducedMotionAndTheFrameOverlayAreOffUnlessAsked) {
  EXPECT_FALSE(Parse({}).options.reducedMotion);
  EXPECT_FALSE(Parse({}).options.frameOverlay);
  ParseResult r = Parse({"--reduced-motion", "--frame-overlay"});
  EXPECT_TRUE(r.options.reducedMotion);
  EXPECT_TRUE(r.options.frameOverlay);
}

TEST(Options, BadValuesAreAUsageErrorWithCode2) {
  // Each row is a command line of its own, so one refusal cannot hide that another row was
  // accepted.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "abc"},
      {"--frames", "0"},
      {"--size", "big"},
      {"--audio", "loud"},
      {"--ads", "some"},
      {"--pref", "Level"},
      {"--gl", "vulkan"},
      {"--scene", "/nonexistent.json"},
      {"--no-such-flag"},
      {"--bot", "godlike"},
      {"--levels", "0"},
      {"--preview", "0"},
      {"--replay", "/nonexistent.replay"},
      // A replay brings its own input.
      {"--replay", SB_TEST_DATA_DIR "/bad_input.txt", "--bot", "expert"},
      {"--replay", SB_TEST_DATA_DIR "/bad_input.txt", "--input", SB_TEST_DATA_DIR "/bad_input.txt"}};
  for (const auto& args : bad) EXPECT_EQ(Parse(args).exitCode, 2) << args[0];
}

// Both used to be taken silently: the key stored for good, the seed wrapped around.
TEST(Options, AnUnknownPreferenceAndASeedPast64BitsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--pref", "Levle=5"}, "unknown preference \"Levle\" (known: FirstLaunch, Music, Vibrate, Level,"},
      {{"--seed", "18446744073709551616"}, "expected a seed from 0 to 18446744073709551615, got 18446744073709551616"},
      {{"--seed", "-1"}, "expected a seed from 0 to 18446744073709551615, got -1"},
      {{"--daily", "2027-02-29"}, "expected a date YYYY-MM-DD from 1970-01-02 to 9999-12-31, got 2027-02-29"},
      {{"--lang", "pt-PT"},
       "unknown language \"pt-PT\" (known: en, es, pt-BR, fr, de, it, ru, tr, pl, id, ja, ko, zh-Hans)"}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const int code = Parse(c.args).exitCode;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << c.args[1];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).options.seed, UINT64_MAX);
  EXPECT_EQ(Parse({"--daily", "2027-01-02"}).options.daily, ParseDailyDate("2027-01-02"));
  EXPECT_EQ(Parse({"--lang", "zh-hans"}).options.lang, "zh-hans") << "codes compare without regard to case";
}

TEST(Options, HelpAndVersionExitAtOnceWithoutError) {
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
  EXPECT_EQ(Parse({"--version"}).exitCode, 0);
}

TEST(Options, DataDirectoryFollowsXdg) {
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), "/tmp/xdg/sugarblade");
  // Cleared so that the second check falls through to the folder under HOME.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/sugarblade");
}

// Passes the values in directly, so the order of choice can be tested without touching the
// environment: a home directory wins over the system's folder, and the last resort is a folder
// relative to the working directory.
TEST(Options, DataDirectoryWithoutXdgIsTheSystemsFolderForTheApp) {
  const std::string phone = "/data/user/0/app/files";
  EXPECT_EQ(DataDirFor(nullptr, nullptr, phone), phone);
  EXPECT_EQ(DataDirFor("", "", phone), phone);
  EXPECT_EQ(DataDirFor(nullptr, "/home/player", phone), "/home/player/.local/share/sugarblade");
  EXPECT_EQ(DataDirFor(nullptr, nullptr, ""), "./sugarblade-data");
}

}  // namespace
}  // namespace sb
