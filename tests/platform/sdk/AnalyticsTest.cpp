// The desktop analytics file: one JSON object per event, written off the main thread; a file that
// cannot be written costs one log line and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/JsonlAnalytics.h"
#include "platform/sdk/TempFolder.h"

namespace sb {
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  // A half-written line is not valid JSON either, so it would fail the test here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));  // throws if not JSON
  return lines;
}

int CountLines(const log::Capture& capture, const std::string& text) {
  int n = 0;
  // The comparison yields 0 or 1, so a line counts once however often it contains the text.
  for (const auto& line : capture.lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(JsonlAnalytics, WritesOneJsonObjectPerEvent) {
  test::SdkTempFolder folder;
  JsonlAnalytics analytics(folder.str());
  analytics.Initialize();
  analytics.ProgressionEvent(ProgressionStatus::Start, "7");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "7");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "8");
  analytics.DesignEvent("RateStore", 4.f);
  // Writing happens in the background, so the file may only be read after Flush has waited for the
  // queued lines.
  analytics.Flush();

  auto lines = ReadLines(folder / "analytics.jsonl");
  // Initialize writes a line of its own, followed by three progression events and one design
  // event.
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) {
    ASSERT_TRUE(line.is_object());
    // All lines of one run carry the same session id, which ties them together in a file shared by
    // several launches.
    EXPECT_EQ(line["session"], analytics.sessionId());
    EXPECT_TRUE(line["time"].is_string());
  }
  EXPECT_EQ(lines[0]["type"], "initialize");
  EXPECT_EQ(lines[1]["type"], "progression");
  EXPECT_EQ(lines[1]["status"], "start");
  EXPECT_EQ(lines[1]["progression"], "7");
  EXPECT_EQ(lines[2]["status"], "fail");
  EXPECT_EQ(lines[3]["status"], "complete");
  EXPECT_EQ(lines[3]["progression"], "8");
  EXPECT_EQ(lines[4]["type"], "design");
  EXPECT_EQ(lines[4]["name"], "RateStore");
  EXPECT_EQ(lines[4]["value"], 4.0);
}

TEST(JsonlAnalytics, AppendsToTheFileOfEarlierLaunches) {
  test::SdkTempFolder folder;
  for (int launch = 0; launch < 2; ++launch) {
    JsonlAnalytics analytics(folder.str());
    analytics.Initialize();
    analytics.DesignEvent("RateLow", 2.f);
  }  // each launch's writer finishes its file on the way out
  // Two launches with two lines each. Opening the file without append would leave only the last
  // two.
  EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 4u);
}

TEST(JsonlAnalytics, AnUnwritableFolderIsLoggedOnceAndTheGameGoesOn) {
  test::SdkTempFolder folder;
  // The temporary stream closes at the end of this statement, so a plain file stands in the way
  // before the analytics object tries to use that path as a folder.
  std::ofstream(folder / "taken") << "a file where the data folder should be";
  // Declared before the analytics object so that it also catches what is logged during
  // construction and shutdown.
  log::Capture capture;
  JsonlAnalytics analytics(folder / "taken");
  analytics.Initialize();
  for (int i = 0; i < 10; ++i) {
    analytics.ProgressionEvent(ProgressionStatus::Start, std::to_string(i));
    // Flushing after each event makes the writer face the problem in every round, yet only one
    // line may be logged.
    analytics.Flush();
  }
  EXPECT_EQ(CountLines(capture, "analytics: cannot open"), 1);
}

TEST(BackgroundFileWriter, TheFileRotatesThroughAFewFilesOfBoundedSize) {
  test::SdkTempFolder folder;
  {
    BackgroundFileWriter writer(folder / "events.jsonl", "analytics", {1000, 2});
    for (int i = 0; i < 300; ++i) writer.Append("{\"n\": " + std::to_string(i) + ", \"pad\": \"xxxxxxxxxxxxxxxx\"}");
    writer.Flush();
  }
  for (const char* name : {"events.jsonl", "events.1.jsonl", "events.2.jsonl"}) {
    ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_LE(std::filesystem::file_size(folder / name), 1000u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "events.3.jsonl")) << "the oldest file goes";
  std::vector<nlohmann::json> newest = ReadLines(folder / "events.jsonl");
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(newest.back()["n"], 299) << "the newest lines are in the file itself";
  EXPECT_EQ(ReadLines(folder / "events.1.jsonl").back()["n"], newest.front()["n"].get<int>() - 1);
}

TEST(BackgroundFileWriter, AFullDiskIsLoggedOnce) {
  // On Linux this device opens normally but refuses each write as if the disk were full. It tests
  // a failing write, whereas the test above covers a file that cannot be opened.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  log::Capture capture;
  BackgroundFileWriter writer("/dev/full", "analytics");
  for (int i = 0; i < 5; ++i) {
    writer.Append("{\"n\": " + std::to_string(i) + "}");
    // Buffered output can hide a write error until it is flushed.
    writer.Flush();
  }
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(CountLines(capture, "analytics: cannot write /dev/full"), 1);
}

}  // namespace
}  // namespace sb
