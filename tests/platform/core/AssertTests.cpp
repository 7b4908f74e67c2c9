/*
 * Checks how failed assertions are reported. The fixture swaps in a handler that stores messages
 * in one shared list, so a test can cause a failure, go on running, and then look at both the list
 * and the world. A table of misuses uses this to show that each reports once and leaves the world
 * as it was. The last tests exercise the handler that is in place without the fixture, with a
 * different expectation for builds with and without NDEBUG.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// The handler lambda captures nothing, so it reaches the list through this function. The list
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}

// Records instead of stopping, for the length of a test.
struct RecordAsserts : ::testing::Test {
  void SetUp() override {
    Failures().clear();
    // The message is copied into a string here. The handler that was in place is kept so that
    // TearDown can put it back for later tests.
    previous = SetAssertHandler([](const AssertFailure& f) { Failures().emplace_back(f.message); });
  }
  void TearDown() override { SetAssertHandler(previous); }
  AssertHandler previous = nullptr;
  World world;
};

TEST_F(RecordAsserts, TheHandlerGetsTheMessageAndThePlace) {
  // Static, because a lambda without captures can write to it only then.
  static AssertFailure seen{};
  SetAssertHandler([](const AssertFailure& f) { seen = f; });
  // Must stay directly above the assertion, or the expected line number is off.
  const int line = __LINE__ + 1;
  SB_ASSERT(1 + 1 == 3, "arithmetic is broken");
  EXPECT_STREQ(seen.message, "arithmetic is broken");
  EXPECT_STREQ(seen.condition, "1 + 1 == 3");
  EXPECT_EQ(seen.line, line);
  EXPECT_NE(std::string(seen.file).find("AssertTests.cpp"), std::string::npos);
  // Clears the message, so a null pointer afterwards proves that the true condition did not call
  // the handler.
  seen = {};
  SB_ASSERT(1 + 1 == 2, "never reported");
  EXPECT_EQ(seen.message, nullptr);
}

TEST_F(RecordAsserts, MisuseOfTheEngineAssertsAndChangesNothing) {
  struct Case {
    const char* misuse;
    std::function<void(World&)> act;
    std::function<bool(World&)> unchanged;
  };
  const Case cases[] = {
      {"Invoke of a name the class does not declare",
       [](World& w) { w.Find("a")->GetComponent<Recorder>()->Invoke("Nope", 0.f); },
       [](World& w) {
         // Drops what the setup frame wrote. The next frame must then add exactly one update and
         // no trace of the refused call.
         Journal().clear();
         w.Tick(0.02f);
         return Journal() == std::vector<std::string>{"r.Update"};
       }},
      {"SetParent below its own child",
       [](World& w) { w.Find("a")->transform().SetParent(&w.Find("a/b")->transform()); },
       [](World& w) { return w.Find("a/b") != nullptr && w.Find("a")->parent() == nullptr; }},
      {"a layer out of 0..31", [](World& w) { w.Find("a")->SetLayer(40); },
       [](World& w) { return w.Find("a")->layer() == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.misuse);
    Failures().clear();
    World w;
    GameObject& a = w.CreateObject("a");
    a.SetLayer(3);
    w.CreateObject("b", &a);
    a.AddComponent<Recorder>();
    // Gets Start out of the way, so the frame run by the first case's check records an update
    // alone.
    w.Tick(0.02f);
    c.act(w);
    EXPECT_EQ(Failures().size(), 1u);
    EXPECT_TRUE(c.unchanged(w));
  }
}

#ifdef NDEBUG
TEST(DefaultAssertHandler, ReleaseLogsEachPlaceOnceAndCarriesOn) {
  log::Capture log;
  // The condition is false for 0, 1 and 2, so one place fails three times and must give one log
  // line.
  for (int i = 0; i < 3; ++i) SB_ASSERT(i < 0, "negative only");
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("negative only") != std::string::npos; }),
            1);
}
#else
TEST(DefaultAssertHandlerDeathTest, DebugStopsWithTheMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SB_ASSERT(2 < 1, "two is not below one"), "two is not below one");
}
#endif

}  // namespace
}  // namespace sb::test
