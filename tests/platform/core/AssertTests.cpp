#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "support/Misuse.h"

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

// Dereferences its target in Update; counts the updates that got past it.
class Dereferencer : public Component {
  SB_COMPONENT(Dereferencer)
 public:
  Ref<GameObject> target;
  int updatesDone = 0;
  static void Reflect(ClassBuilder<Dereferencer>& c) { c.Field("target", &Dereferencer::target); }
  void Update() override {
    (void)target->name();
    ++updatesDone;
  }
};

// Cannot be copied: Instantiate leaves it out.
class Uncopyable : public Component {
  SB_COMPONENT(Uncopyable)
 public:
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
};

// One object "a" (layer 3) with a child "b" and a Recorder, one frame run.
struct Small {
  World w;
  GameObject& a = w.CreateObject("a");
  Small() {
    a.SetLayer(3);
    w.CreateObject("b", &a);
    a.AddComponent<Recorder>();
    w.Tick(0.02f);
  }
};

const std::vector<Misuse>& CoreMisuses() {
  static const std::vector<Misuse> cases = {
      {"Invoke of a name the class does not declare", "declares no method of that name",
       [] {
         Small s;
         s.a.GetComponent<Recorder>()->Invoke("Nope", 0.f);
         Journal().clear();
         s.w.Tick(0.02f);
         return Journal() == std::vector<std::string>{"r.Update"};
       }},
      {"SetParent below its own child", "cannot go below itself",
       [] {
         Small s;
         s.a.transform().SetParent(&s.w.Find("a/b")->transform());
         return s.w.Find("a/b") != nullptr && s.a.parent() == nullptr;
       }},
      {"a layer out of 0..31", "a layer is 0..31",
       [] {
         Small s;
         s.a.SetLayer(40);
         return s.a.layer() == 3;
       }},
      {"GetChild past the last child", "Transform::GetChild: index out of range",
       [] {
         Small s;
         return s.a.GetChild(1) == nullptr;
       }},
      {"an abstract class added", "abstract and cannot be created",
       [] {
         Small s;
         ClassInfo abstract;
         abstract.name = "Abstract";
         return s.a.AddComponent(abstract) == nullptr && s.a.components().size() == 1;
       }},
      {"an object instantiated with a component that cannot be copied", "cannot be copied",
       [] {
         Small s;
         s.a.AddComponent<Uncopyable>();
         GameObject& copy = s.w.Instantiate(s.a);
         return copy.GetComponent<Recorder>() && !copy.GetComponent<Uncopyable>() && copy.childCount() == 1;
       }},
      {"an empty authored reference used in a callback",
       "use of a null reference: Dereferencer.target on \"a\", in Update",
       [] {
         Small s;
         auto& d = s.a.AddComponent<Dereferencer>();
         s.w.Tick(0.02f);  // the callback ends at the dead use; the frame goes on
         return d.updatesDone == 0 && s.w.frameCount() == 2;
       }},
      {"a destroyed object's handle used outside any callback", "use of a destroyed object",
       [] {
         Small s;
         Ref<GameObject> b = s.w.Find("a/b")->ref();
         s.w.Destroy(*b.get());
         s.w.Tick(0.02f);
         try {
           (void)b->name();
         } catch (const DeadReference&) {
           return true;  // where the assert carries on, the use goes no further
         }
         return false;
       }},
  };
  return cases;
}

TEST(EngineMisuse, AssertsOnceAndFallsBack) { ExpectEachAssertsOnceAndFallsBack(CoreMisuses()); }

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(EngineMisuseDeathTest, StopsADebugBuildWithItsMessage) { ExpectEachStopsADebugBuild(CoreMisuses()); }

// Nothing can stand in for a missing world, so this one stops every build.
TEST(EngineMisuseDeathTest, TheCurrentWorldAskedForWhenThereIsNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(World::Current(), "no world exists");
}
#endif

#ifdef NDEBUG
TEST(DefaultAssertHandler, ReleaseLogsEachPlaceOnceAndCarriesOn) {
  log::Capture log;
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
