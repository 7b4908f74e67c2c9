#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "MenuWorld.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "screens/RateUsScript.h"
#include "screens/UIScript.h"

namespace sb::test {
namespace {

const std::string kRateUs = "Canvas/RateUs";
const std::string kRateButton = kRateUs + "/RateButton";
const std::string kLaterButton = kRateUs + "/LaterButton";
const Vec3 kParked{0.f, -2000.f, 0.f};  // the dialog's place is the canvas centre

// Indices count from 0 but the objects are named from 1, so Star(3) is the path ending in Star4.
std::string Star(int i) { return kRateUs + "/Stars/Star" + std::to_string(i + 1); }

// A menu whose very first showing opens the dialog, played until it has slid into place.
struct DialogWorld : MenuWorld {
  // The seed has to precede the load, since the showing during the run below takes the counter
  // from 1 to 0. The 1.4 s are longer than Launch's 1.1 s because the dialog begins to rise only
  // once the menu is showing.
  DialogWorld() {
    Seed("RateCounter", 1);
    LoadScene(kMenuWorld);
    Run(1.4f);
  }
  RateUsScript& dialog() const { return *Find(kRateUs)->GetComponent<RateUsScript>(); }
  // The cast is unchecked and relies on the world having a RecordingUrlOpener registered as its
  // UrlOpener.
  RecordingUrlOpener& urls() const { return static_cast<RecordingUrlOpener&>(*world->Get<UrlOpener>()); }
  // Closes and reopens the settings panel: one more showing of the menu.
  void ShowMenuAgain() {
    Click(kSettingsButton);
    Run(0.5f);
    Click(kCloseButton);
    // Long enough for the panel to close, the menu to show and an offered dialog to finish its
    // slide, so callers can compare positions exactly.
    Run(1.1f);
  }
  // A finger on a canvas point (units from the centre, y up), down and up; the screen is 540 x 960.
  void TapCanvas(Vec2 at) {
    // The screen centre is (270, 480) and one canvas unit is half a pixel. The point {0, 560} thus
    // lands on pixel (270, 760).
    Vec2 pixel = Vec2(270.f, 480.f) + at * 0.5f;
    Input::Of(*world).PushPointer(PointerPhase::Down, 2, pixel);
    Frame();
    Input::Of(*world).PushPointer(PointerPhase::Up, 2, pixel);
    Frame();
  }
  // A star whose sprite is anything but starOn reads as "off", so this tells the two apart only
  // while their paths differ, which a test below checks.
  std::vector<std::string> LitStars() const {
    std::vector<std::string> lit;
    for (int i = 0; i < 5; ++i)
      lit.push_back(Find(Star(i))->GetComponent<UiImage>()->sprite.path == dialog().starOn.path ? "on" : "off");
    return lit;
  }
  std::vector<std::pair<std::string, float>> DesignEvents() const {
    std::vector<std::pair<std::string, float>> out;
    for (const AnalyticsRecord& e : analytics->events())
      if (e.kind == AnalyticsRecord::Kind::Design) out.emplace_back(e.text, e.value);
    return out;
  }
};

TEST(RateUsOffer, EveryMenuDisplayCountsIncludingSettingsCloses) {
  MenuWorld w;
  w.Launch();
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), 4) << "the showing at start-up counts";
  // The closes take the counter from 4 through 3, 2 and 1 to 0. The check at the top of the loop
  // still finds the dialog inactive at 1, and the fourth close opens it.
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
  // Written after Seed, which stores RateDone as 0 itself and would otherwise overwrite the
  // answer.
  w.prefs->SetInt("RateDone", c.done);
  w.LoadScene(kMenuWorld);
  EXPECT_FALSE(w.Find(kRateUs)->activeSelf()) << "waits inactive from creation";
  w.Run(1.5f);
  EXPECT_EQ(w.Find(kRateUs)->activeSelf(), c.offered);
  // The counter drops whether or not the dialog is offered and goes on below zero: -3 becomes -4.
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), c.counter - 1);
}

INSTANTIATE_TEST_SUITE_P(CounterAndAnswer, RateUsAtLaunch,
                         ::testing::Values(RateState{1, 0, true},  // after "Later": the very next display
                                           RateState{2, 0, false}, RateState{-3, 0, true},
                                           RateState{1, 1, false},  // answered: never again
                                           RateState{-3, 1, false}));

TEST(RateUsDialog, StarsLightUpToTheChosenOneAndUnlockRate) {
  DialogWorld w;
  EXPECT_EQ(w.LocalPosition(kRateUs), Vec3(0.f));
  EXPECT_NE(w.dialog().starOn.path, w.dialog().starOff.path);
  EXPECT_EQ(w.LitStars(), (std::vector<std::string>{"off", "off", "off", "off", "off"}));
  // A click on the locked button must leave no trace: no event is sent and RateDone stays 0.
  w.Click(kRateButton);
  EXPECT_TRUE(w.DesignEvents().empty()) << "RATE is locked until a star is chosen";
  EXPECT_EQ(w.prefs->GetInt("RateDone"), 0);
  w.Click(Star(3));
  EXPECT_EQ(w.LitStars(), (std::vector<std::string>{"on", "on", "on", "on", "off"}));
  w.Click(Star(1));
  EXPECT_EQ(w.LitStars(), (std::vector<std::string>{"on", "on", "off", "off", "off"}))
      << "a lower star unlights the rest";
  EXPECT_TRUE(w.Find(kRateButton)->GetComponent<Button>()->interactable);
}

// WCAG's relative luminance and contrast ratio.
float Luminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color below) {
  auto mix = [&](float t, float b) { return t * top.a + b * (1.f - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.f};
}

TEST(RateUsDialog, LockedRateButtonShowsFadedWithALabelThatStillReads) {
  DialogWorld w;
  const UiImage& face = *w.Find(kRateButton)->GetComponent<UiImage>();
  const Text& label = *w.Find(kRateButton + "/Label")->GetComponent<Text>();
  Color card = w.Find("Canvas/RateUs/Card")->GetComponent<UiImage>()->color;
  float locked = face.color.a;
  EXPECT_GE(Contrast(label.color, Over(face.color, card)), 4.5f);
  w.Click(Star(0));
  EXPECT_FLOAT_EQ(face.color.a, 1.f) << "the authored look once unlocked";
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
  EXPECT_LT(locked, 0.6f);
}

struct Rating {
  int star;  // from 0
  const char* event;
  bool toStore;
};

class RateUsRating : public ::testing::TestWithParam<Rating> {};

TEST_P(RateUsRating, SendsTheZeroBasedStarAndEndsTheAskingForGood) {
  const Rating& r = GetParam();
  DialogWorld w;
  w.Click(Star(r.star));
  w.Click(kRateButton);
  // The whole list is compared, so a second event would fail as well. Star(2), the third star,
  // sends RateLow with the value 2; the store is opened from index 3 upwards.
  EXPECT_EQ(w.DesignEvents(), (std::vector<std::pair<std::string, float>>{{r.event, float(r.star)}}));
  EXPECT_EQ(w.prefs->GetInt("RateDone"), 1);
  EXPECT_EQ(w.urls().urls(),
            r.toStore ? std::vector<std::string>{RateUsScript::StoreUrl()} : std::vector<std::string>{});
  // Locked again at once, so a second press while the dialog slides away cannot send another
  // rating.
  EXPECT_FALSE(w.Find(kRateButton)->GetComponent<Button>()->interactable);
  w.Run(1.f);
  EXPECT_EQ(w.LocalPosition(kRateUs), kParked);
  EXPECT_TRUE(w.Find(kRateUs)->activeSelf()) << "parked out of view, still active";
  w.ShowMenuAgain();
  EXPECT_EQ(w.LocalPosition(kRateUs), kParked) << "never asked again";
}

INSTANTIATE_TEST_SUITE_P(Stars, RateUsRating,
                         ::testing::Values(Rating{0, "RateLow", false}, Rating{2, "RateLow", false},
                                           Rating{3, "RateStore", true}, Rating{4, "RateStore", true}),
                         [](const auto& testInfo) { return "Star" + std::to_string(testInfo.param.star + 1); });

TEST(RateUsDialog, StoreUrlIsTheMarketPageOfThePackage) {
  EXPECT_EQ(RateUsScript::StoreUrl(), "market://details?id=" + std::string(AppInfo::packageId()));
  // With an empty package id the comparison above would still hold, for a link that names no
  // package.
  EXPECT_FALSE(AppInfo::packageId().empty());
}

TEST(RateUsDialog, StorePageThatCannotOpenStillEndsTheAskingAndIsLogged) {
  DialogWorld w;
  // The opener has to refuse before the rating is sent. RateDone is still written, so a failed
  // store page does not bring the dialog back.
  w.urls().SetRefusing(true);
  log::Capture log;
  w.Click(Star(4));
  w.Click(kRateButton);
  EXPECT_EQ(w.prefs->GetInt("RateDone"), 1);
  EXPECT_TRUE(log.Contains("rate: the store page " + RateUsScript::StoreUrl() + " could not be opened"));
  w.Run(1.f);
  w.ShowMenuAgain();
  EXPECT_EQ(w.LocalPosition(kRateUs), kParked);
}

TEST(RateUsDialog, LaterAsksAgainAtTheNextShowingWithRateLockedAgain) {
  DialogWorld w;
  w.Click(Star(4));
  w.Click(kLaterButton);
  // The first showing had already used the counter up, so this 1 was written by the later button.
  // The next showing lowers it to 0 and offers the dialog again.
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), 1);
  EXPECT_EQ(w.prefs->GetInt("RateDone"), 0);
  EXPECT_TRUE(w.DesignEvents().empty());
  w.Run(1.f);
  EXPECT_EQ(w.LocalPosition(kRateUs), kParked);
  w.ShowMenuAgain();
  EXPECT_EQ(w.LocalPosition(kRateUs), Vec3(0.f)) << "back at the next showing";
  // The five stars chosen before are forgotten: the dialog reopens unlit, and RATE needs a new
  // choice.
  EXPECT_EQ(w.LitStars(), (std::vector<std::string>{"off", "off", "off", "off", "off"}));
  EXPECT_FALSE(w.Find(kRateButton)->GetComponent<Button>()->interactable);
}

TEST(RateUsDialog, ReopenedWhileLeavingEndsInPlace) {
  DialogWorld w;
  w.Click(kLaterButton);
  w.Run(0.3f);
  w.dialog().Init();  // as a showing of the menu would, before the leaving slide is over
  // Long enough for the interrupted leaving slide to have run out. Were it still active beside the
  // new one, it could drag the dialog back to its parked place.
  w.Run(1.5f);
  EXPECT_EQ(w.LocalPosition(kRateUs), Vec3(0.f));
}

TEST(RateUsDialog, HoldsTheMenuWhileOpenAndFreesItOnceClosed) {
  DialogWorld w;
  w.TapCanvas({0.f, 0.f});    // on the card
  w.TapCanvas({0.f, 560.f});  // beside it, on the dimmed menu
  // The space key is tried as well as touches, since neither may start a run under the dialog.
  Input::Of(*w.world).PushKey(InputKey::Space, true);
  w.Frame();
  Input::Of(*w.world).PushKey(InputKey::Space, false);
  w.Frame();
  EXPECT_EQ(w.RunStarts(), 0) << "no run starts under the dialog";
  w.Click(kLaterButton);
  w.Run(1.1f);
  // The same point as the first tap, now with the dialog gone. The run it starts shows that the
  // dialog was what held the earlier tap back.
  w.TapCanvas({0.f, 0.f});
  EXPECT_EQ(w.RunStarts(), 1) << "the play area answers again";
}

TEST(RateUsDialog, TapOnThePlayAreaWhileTheDialogSlidesInStartsNoRun) {
  MenuWorld w;
  w.Seed("RateCounter", 1);
  w.LoadScene(kMenuWorld);
  w.Run(0.4f);  // the menu is showing; the dialog has just begun to rise
  w.Tap();
  EXPECT_EQ(w.RunStarts(), 0);
}

TEST(RateUsDialog, SpaceUnderTheDialogLeavesTheMenuKnifeAlone) {
  DialogWorld w;
  Input::Of(*w.world).PushKey(InputKey::Space, true);
  w.Run(1.f);
  EXPECT_FALSE(w.controller().bladeLowered) << "the dialog takes the press";
  Input::Of(*w.world).PushKey(InputKey::Space, false);
  w.Frame();
  w.Click(kLaterButton);
  w.Run(1.1f);
  Input::Of(*w.world).PushKey(InputKey::Space, true);
  w.Frame();
  EXPECT_EQ(w.RunStarts(), 1) << "once the dialog has gone Space presses the play area again";
  EXPECT_TRUE(w.controller().bladeLowered);
}

TEST(RateUsDialog, BackClosesTheDialogAsLaterAndQuitsOnlyFromTheBareMenu) {
  DialogWorld w;
  UIScript& ui = *UIScript::Instance();
  EXPECT_FALSE(ui.BackQuits());
  Input::Of(*w.world).PushKey(InputKey::Back, true);
  w.Frame();
  EXPECT_FALSE(w.dialog().isOpen());
  EXPECT_EQ(w.prefs->GetInt("RateCounter"), 1) << "as \"Later\"";
  w.Run(1.1f);
  EXPECT_EQ(w.LocalPosition(kRateUs), kParked);
  EXPECT_TRUE(ui.BackQuits());
  EXPECT_FALSE(ui.HandleBack()) << "the bare menu leaves Back to the app, which quits";
}

// A dialog that cannot be closed would hold the menu for good: it is not offered, with one line.
TEST(RateUsOffer, ADialogThatCannotBeAnsweredIsSkippedAndTheMenuStaysLive) {
  struct Case {
    const char* name;
    std::function<void(MenuWorld&)> damage;
    const char* line;
  };
  auto unbind = [](const std::string& button) {
    return [button](MenuWorld& w) { w.Find(button)->GetComponent<Button>()->onClick.bindings.clear(); };
  };
  const std::string unbound = "menu: the rate-us dialog is not offered: its Rate and Later buttons are not bound to it";
  const Case cases[] = {
      {"Later unbound", unbind(kLaterButton), unbound.c_str()},
      {"Rate unbound", unbind(kRateButton), unbound.c_str()},
      {"no dialog", [](MenuWorld& w) { w.world->Destroy(*w.Find(kRateUs)); },
       "menu: the rate-us dialog is not offered: no RateUsScript in the scene"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log::Capture log;
    MenuWorld w;
    w.Seed("RateCounter", 1);
    w.LoadScene(kMenuWorld);
    k.damage(w);
    w.Run(1.4f);
    w.Click(kSettingsButton);  // a second showing of the menu
    w.Run(0.5f);
    w.Click(kCloseButton);
    w.Run(1.1f);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), k.line), 1);
    if (GameObject* panel = w.Find(kRateUs)) {
      EXPECT_FALSE(panel->activeSelf());
    }
    w.Tap();
    EXPECT_EQ(w.RunStarts(), 1) << "the play area answers";
  }
}

// Such a scene is better refused at load.
TEST(RateUsScene, ADialogWithoutItsRateOrLaterButtonIsRefused) {
  for (const char* missing : {"rateButton", "laterButton"}) {
    SCOPED_TRACE(missing);
    MenuWorld w;
    std::string fields =
        std::string(missing) == "rateButton" ? R"("laterButton": "RateUs/Later")" : R"("rateButton": "RateUs/Rate")";
    std::string text = R"({ "objects": [ { "name": "RateUs", "components": [ { "type": "RateUsScript", )" + fields +
                       R"( } ], "children": [ { "name": "Rate" }, { "name": "Later" } ] } ] })";
    try {
      Scene::LoadText(*w.world, text, "menu.json");
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), "menu.json: at /objects/0/components/0: object \"RateUs\": RateUsScript." +
                                           std::string(missing) + " is required but refers to nothing");
    }
  }
}

}  // namespace
}  // namespace sb::test
