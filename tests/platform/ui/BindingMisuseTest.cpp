// Binding a handler by a name the class does not offer: an assert, and nothing bound.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/ui/BindingList.h"
#include "support/Misuse.h"

namespace sb::test {
namespace {

const std::vector<Misuse>& BindingMisuses() {
  static const std::vector<Misuse> cases = {
      {"a method the class does not declare", "declares no method of that name",
       [] {
         World w;
         BindingList list;
         list.Add(w.CreateObject("o").AddComponent<Probe>(), "Nope");
         return list.empty();
       }},
      {"a method that takes an argument", "takes an argument",
       [] {
         World w;
         BindingList list;
         list.Add(w.CreateObject("o").AddComponent<Probe>(), "Pick");
         return list.empty();
       }},
  };
  return cases;
}

TEST(BindingMisuse, AssertsOnceAndFallsBack) { ExpectEachAssertsOnceAndFallsBack(BindingMisuses()); }

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(BindingMisuseDeathTest, StopsADebugBuildWithItsMessage) { ExpectEachStopsADebugBuild(BindingMisuses()); }
#endif

}  // namespace
}  // namespace sb::test
