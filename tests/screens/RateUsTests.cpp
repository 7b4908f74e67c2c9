#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "platform/ui/Button.h"

namespace sb::test {
namespace {

const std::string kRateUs = "Canvas/RateUs";

TEST(RateUsOffer, EveryMenuDisplayCountsIncludingSettingsCloses) {
  MenuWorld w;
  w.Launch();
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), 4) << "the showing at start-up counts";
  for (int closes = 1; closes <= 4; ++closes) {
    EXPECT_FALSE(w.Find(kRateUs)->activeSelf()) << "before close " << closes;
    w.Click(kSettingsButton);
    w.Run(0.5f);
    w.Click(kCloseButton);
    w.Run(0.7f);
    EXPECT_EQ(w.prefs->GetInt("RateCounter"), 4 - closes);
  }
  EXPECT_TRUE(w.Find(kRateUs)->activeSelf()) << "the fifth display offers the dialog";
  w.Run(1.f);
  EXPECT_EQ(w.LocalPosition(kRateUs), Vec3(0.f)) << "slid up to its authored place";
  EXPECT_EQ(w.TextAt(kRateUs + "/Title").text, "RATE US");
  EXPECT_EQ(w.TextAt(kRateUs + "/LaterButton/NoThanksText").text, "Later");
  EXPECT_FALSE(w.Find(kRateUs + "/RateButton")->GetComponent<Button>()->interactable);
}

struct RateState {
  int counter;
  int done;
  bool offered;
};

class RateUsAtLaunch : public ::testing::TestWithParam<RateState> {};

TEST_P(RateUsAtLaunch, IsOfferedWhenTheCounterRunsOutUnlessAnswered) {
  const RateState& c = GetParam();
  MenuWorld w;
  w.Seed("RateCounter", c.counter);
  w.prefs->SetInt("RateDone", c.done);
  w.LoadScene(kMenuWorld);
  EXPECT_FALSE(w.Find(kRateUs)->activeSelf()) << "waits inactive from creation";
  w.Run(1.5f);
  EXPECT_EQ(w.Find(kRateUs)->activeSelf(), c.offered);
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), c.counter - 1);
}

INSTANTIATE_TEST_SUITE_P(CounterAndAnswer, RateUsAtLaunch,
                         ::testing::Values(RateState{1, 0, true},  // after "Later": the very next display
                                           RateState{2, 0, false}, RateState{-3, 0, true},
                                           RateState{1, 1, false},  // answered: never again
                                           RateState{-3, 1, false}));

}  // namespace
}  // namespace sb::test
