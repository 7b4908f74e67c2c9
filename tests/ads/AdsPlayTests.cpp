// The ad manager in the whole game, as a player meets it: from a first launch the sixth finished
// level ends on an interstitial that covers the game until its close control is pressed; without
// network nothing breaks and no level moves on by itself.
#include <gtest/gtest.h>

#include "ads/MonetizationScript.h"
#include "course/FinishScript.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/HouseAdScreen.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

constexpr const char* kClose = "HouseAds/Blocker/Panel/Close";

// A launch as the app makes it: the scene, then the house-ad screen above it. The rate-us dialog
// is answered already, so it never holds the menu.
struct AdsPlayWorld : PlayWorld {
  explicit AdsPlayWorld(AdFill fill) : PlayWorld({{"RateDone", 1}}, 1, fill) { HouseAdScreen::Create(*world); }

  AdsSdk& sdk() const { return *world->Get<AdsSdk>(); }
  UIScript& ui() const { return *UIScript::Instance(); }
  bool AtMenu() const { return ui().screen() == UIScript::Screen::Menu && !ui().rebuildPending(); }

  // Waits for `done` a frame at a time; false when `seconds` pass first.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (long frames = long(seconds / kFrame); frames > 0 && !done(); --frames) Frame();
    return done();
  }
  void Click(const std::string& path) {
    Press(path);
    Release(path);
    Frame();
  }
  // Plays a level to its bag, claims what the finish screen offers and waits for the menu.
  void FinishLevel() {
    Start();
    ControllerScript& c = controller();
    c.currentLength = c.lengthOfLevel;
    c.CutChocoSlice(1);
    ASSERT_TRUE(c.finish);
    c.finish->GetComponent<FinishScript>()->OnTriggerEnter(*c.knifeChild->GetComponent<BoxCollider>());
    GameObject* claim = Find("Canvas/ClaimButton");
    ASSERT_TRUE(RunUntil([&] { return ui().finishOpen() && claim->activeInHierarchy(); }, 15.f));
    Run(1.f);  // the claim button slides in
    Click("Canvas/ClaimButton");
    ASSERT_TRUE(RunUntil([&] { return AtMenu(); }, 5.f));
    Run(1.f);
  }
};

TEST(AdsInPlay, TheSixthFinishEndsOnAnInterstitialThatHoldsTheGameUntilClosed) {
  AdsPlayWorld w(AdFill::Fill);
  w.Run(1.f);
  EXPECT_TRUE(w.sdk().bannerStrip().visible);
  EXPECT_TRUE(w.Find("HouseAds/Banner")->activeSelf());
  for (int level = 1; level <= 5; ++level) {
    w.FinishLevel();
    ASSERT_FALSE(w.sdk().IsBlockingInput()) << "no interstitial after finish " << level;
  }
  w.FinishLevel();
  ASSERT_TRUE(w.sdk().IsBlockingInput()) << "the sixth finish shows one";
  EXPECT_EQ(w.prefs->GetInt("Interstitial"), 2);
  EXPECT_TRUE(w.Find("HouseAds/Blocker")->activeSelf());
  ASSERT_EQ(w.audio->loops().size(), 1u);
  EXPECT_TRUE(w.audio->loops()[0].paused) << "the music holds under the ad";

  int level = w.prefs->GetInt("Level");
  // A tap in the middle of the screen and a Space press go to the ad, not to the play area.
  Input& input = Input::Of(*w.world);
  input.PushPointer(PointerPhase::Down, 1, Vec2(270, 480));
  input.PushPointer(PointerPhase::Up, 1, Vec2(270, 480));
  input.PushKey(InputKey::Space, true);
  input.PushKey(InputKey::Space, false);
  w.Run(0.5f);
  EXPECT_EQ(w.ui().screen(), UIScript::Screen::Menu);

  w.Run(3.f);  // the close control comes after the countdown
  ASSERT_TRUE(w.Find(kClose)->activeInHierarchy());
  w.Click(kClose);
  w.Frame();
  EXPECT_FALSE(w.sdk().IsBlockingInput());
  EXPECT_FALSE(w.Find("HouseAds/Blocker")->activeSelf());
  w.Run(1.f);
  EXPECT_FALSE(w.audio->loops()[0].paused) << "and goes on once it is closed";
  EXPECT_EQ(w.audio->loops().size(), 1u);
  ASSERT_TRUE(MonetizationScript::Instance()->interstitial);
  EXPECT_TRUE(MonetizationScript::Instance()->interstitial->IsLoaded()) << "the next one is ready for the ninth";

  w.Start();
  EXPECT_EQ(w.ui().screen(), UIScript::Screen::Running);
  EXPECT_EQ(w.prefs->GetInt("Level"), level);
}

TEST(AdsInPlay, WithoutNetworkNothingBreaksAndNoLevelMovesOnByItself) {
  log::Capture logs;
  AdsPlayWorld w(AdFill::Offline);
  w.Run(130.f);  // the first requests and a good many rewarded retries
  EXPECT_EQ(w.prefs->GetInt("Level"), 1);
  EXPECT_EQ(w.ui().screen(), UIScript::Screen::Menu);
  EXPECT_FALSE(w.sdk().bannerStrip().visible);
  EXPECT_TRUE(logs.Contains("Пробуем еще раз загрузить ревард"));
  EXPECT_FALSE(logs.Contains("Ревард нарушен RewardGotError"));

  w.prefs->SetInt("Interstitial", 0);  // the next finish is one that asks for an interstitial
  w.FinishLevel();
  EXPECT_TRUE(logs.Contains("Interstitial not ready"));
  EXPECT_FALSE(w.sdk().IsBlockingInput());
  EXPECT_EQ(w.prefs->GetInt("Level"), 2);
  w.Start();
  EXPECT_EQ(w.ui().screen(), UIScript::Screen::Running);
}

}  // namespace
}  // namespace sb::test
