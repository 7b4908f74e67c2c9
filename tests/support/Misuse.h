#pragma once
// Misuse of the engine, as a table: each case misuses one operation, and tells whether what it got
// back is the promised fallback. Run twice: with a recording handler (exactly the one assert, and
// the fallback holds, as a release build carries on), and in debug builds as a death test (the
// default handler stops with the message).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assert.h"

namespace sb::test {

struct Misuse {
  const char* name;
  const char* message;  // a part of the assert's message
  std::function<bool()> actAndCheck;
};

inline std::vector<std::string>& RecordedAsserts() {
  static std::vector<std::string> messages;
  return messages;
}

inline void ExpectEachAssertsOnceAndFallsBack(const std::vector<Misuse>& cases) {
  AssertHandler previous = SetAssertHandler([](const AssertFailure& f) { RecordedAsserts().emplace_back(f.message); });
  for (const Misuse& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedAsserts().clear();
    EXPECT_TRUE(c.actAndCheck()) << "the fallback does not hold";
    ASSERT_EQ(RecordedAsserts().size(), 1u);
    EXPECT_NE(RecordedAsserts()[0].find(c.message), std::string::npos) << RecordedAsserts()[0];
  }
  SetAssertHandler(previous);
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
// The message as a pattern that matches it literally.
inline std::string Literally(const char* text) {
  std::string pattern;
  for (const char* p = text; *p; ++p) {
    if (std::string_view("\\^$.|?*+()[]{}").find(*p) != std::string_view::npos) pattern += '\\';
    pattern += *p;
  }
  return pattern;
}

inline void ExpectEachStopsADebugBuild(const std::vector<Misuse>& cases) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Misuse& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.actAndCheck(), Literally(c.message));
  }
}
#endif

}  // namespace sb::test
