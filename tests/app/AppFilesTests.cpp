// The files a launch is given: a replay plays without touching the player's store, and a file or
// folder that cannot be used stops the launch with a message and a non-zero exit, never a hang,
// an abort or a run that quietly saves nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReplayLog.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class AppFiles : public ::testing::Test {
 protected:
  AppFiles() {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  ~AppFiles() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  struct Outcome {
    int code = 0;
    std::string messages;  // stderr and the log
  };
  // A headless launch with these arguments after the usual ones.
  Outcome Launch(std::vector<std::string> args) const {
    std::vector<std::string> all = {"sugarblade", "--headless", "--frames", "5", "--audio", "null"};
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
      all.insert(all.end(), {"--data-dir", Path("data")});
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    Outcome out;
    log::Capture capture;
    testing::internal::CaptureStderr();
    ParseResult parsed = ParseOptions(int(argv.size()), argv.data());
    out.code = parsed.exitCode;
    if (out.code < 0) out.code = App(parsed.options).Run();
    out.messages = testing::internal::GetCapturedStderr();
    for (const std::string& line : capture.lines()) out.messages += line + "\n";
    return out;
  }

  const fs::path dir_ = fs::path(testing::TempDir()) / ("sb_app_files_" + std::to_string(::getpid()));
};

TEST_F(AppFiles, AReplayPlaysOnAScratchStoreAndLeavesThePlayersAsItWas) {
  {
    auto store = SqlitePrefStore::Open(Path("data/prefs.db"));
    store->SetInt("Level", 37);
    store->SetInt("Highscore", 12345);
    store->SetInt("Oreo", 1);
    store->Commit();
  }
  std::string replay =
      Write("r.replay", "sugarblade-replay 1\nseed 3\nfps 35\ncourse " + std::to_string(kCourseVersion) +
                            "\npref Level 3\npref Highscore 45\nframes 20\n");
  std::vector<std::string> args = {"sugarblade", "--headless", "--audio",  "null",
                                   "--data-dir", Path("data"), "--replay", replay};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  {
    App app(ParseOptions(int(argv.size()), argv.data()).options);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.world().Get<PrefStore>()->GetInt("Level"), 3) << "the replay plays from its own values";
  }
  auto store = SqlitePrefStore::Open(Path("data/prefs.db"));
  EXPECT_EQ(store->GetInt("Level"), 37);
  EXPECT_EQ(store->GetInt("Highscore"), 12345);
  EXPECT_EQ(store->GetInt("Oreo"), 1);
  EXPECT_FALSE(store->HasKey("FirstLaunch")) << "nothing was written to the player's store";
  EXPECT_FALSE(fs::exists(Path("data/analytics.jsonl"))) << "the replay's events are not the player's";
}

// --lang for the run, else the language stored in the settings, else (headless) English; a stored
// number no build knows follows the system with a log line.
TEST_F(AppFiles, TheLanguageComesFromLangThenTheSettings) {
  EXPECT_NE(Launch({}).messages.find("lang: texts in en (headless runs' default)"), std::string::npos);
  {
    auto store = SqlitePrefStore::Open(Path("data/prefs.db"));
    store->SetInt("Language", 5);
    store->Commit();
  }
  EXPECT_NE(Launch({}).messages.find("lang: texts in de (the settings)"), std::string::npos);
  EXPECT_NE(Launch({"--lang", "ja"}).messages.find("lang: texts in ja (--lang)"), std::string::npos);
  EXPECT_EQ(SqlitePrefStore::Open(Path("data/prefs.db"))->GetInt("Language"), 5) << "--lang is for the run only";
  Outcome unknown = Launch({"--pref", "Language=99"});
  EXPECT_NE(unknown.messages.find("lang: the stored language number 99 is unknown"), std::string::npos);
  EXPECT_NE(unknown.messages.find("lang: texts in en"), std::string::npos);
}

TEST_F(AppFiles, UnusableFilesStopTheLaunchWithAMessage) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero.json");
  std::string includesZero = Write("includes.json", R"({ "include": ["zero.json"], "objects": [] })");
  std::string file = Write("file", "not a folder");
  // Past each reader's limit, without writing it all (a sparse file).
  Write("huge.json", "");
  fs::resize_file(Path("huge.json"), (std::size_t(16) << 20) + 1);
  std::string endless = Write("endless.replay", "sugarblade-replay 1\nseed 3\nframes 18446744073709551615\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--scene", "/dev/zero"}, 1, "/dev/zero: is not a regular file"},
      {{"--scene", includesZero}, 1, "zero.json: is not a regular file"},
      {{"--scene", Path("huge.json")}, 1, "huge.json: holds more than 16 MB"},
      {{"--replay", "/dev/zero"}, 2, "/dev/zero: is not a regular file"},
      {{"--input", "/dev/zero"}, 2, "/dev/zero: is not a regular file"},
      {{"--input", Path("fifo")}, 2, "fifo: is not a regular file"},
      {{"--replay", endless}, 2, "endless.replay:3: expected at most 70 frames"},
      {{"--screenshot", "/dev/full"}, 1, "cannot write /dev/full"},
      {{"--preview", "1", "--seed", "2", "--preview-file", "/dev/full"}, 1, "cannot write /dev/full"},
      {{"--data-dir", ""}, 2, "expected a folder, got an empty name"},
      {{"--data-dir", "/dev/null"}, 2, "expected a folder, but /dev/null is a file or a device"},
      {{"--data-dir", file}, 2, "is a file or a device"},
      {{"--data-dir", "/dev/null/data"}, 2, "cannot use /dev/null/data as the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    Outcome out = Launch(c.args);
    EXPECT_EQ(out.code, c.code);
    EXPECT_NE(out.messages.find(c.message), std::string::npos) << out.messages.substr(0, 600);
  }
}

}  // namespace
}  // namespace sb
