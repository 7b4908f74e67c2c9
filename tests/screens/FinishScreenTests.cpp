// The finish screen in the authored scene: the ring towards the next detail, claiming and giving it
// up, the level advance, the next level's course and the count towards an interstitial.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBounds.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/UIScript.h"
#include "state/Unlocks.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

using Screen = UIScript::Screen;

UIScript& Ui() { return *UIScript::Instance(); }

float Ring() { return Ui().discoverCircleImage->fillAmount; }

// Starts a level and lands the knife in its bag: the finish screen is up, its claim button in.
void Finish(PlayWorld& w, float settle = 2.6f) {
  w.Start();
  w.controller().GoToFinish();
  w.Run(settle);
  ASSERT_EQ(Ui().screen(), Screen::Finish);
}

// Answers the screen and waits until the menu is back with the next course (after the reveal of
// a detail unlocked).
void Answer(PlayWorld& w, const char* button) {
  w.Click(button);
  w.Run(1.2f + UIScript::kRevealTime);
  ASSERT_EQ(Ui().screen(), Screen::Menu);
}

TEST(FinishScreen, TheFirstDetailFillsOverThreeLevelsAndIsClaimedAtTheThird) {
  // The first detail, the waffle, asks for three levels.
  PlayWorld w;
  EXPECT_EQ(Ui().discoverObject->GetChild(0)->name(), "3");
  const float rings[] = {1.f / 3, 2.f / 3, 1.f};
  for (int level = 1; level <= 3; ++level) {
    Finish(w);
    EXPECT_NEAR(Ring(), rings[level - 1], 1e-3f) << "level " << level;
    EXPECT_EQ(Ui().finishLevelText->text, "LEVEL " + std::to_string(level) + " COMPLETED");
    Answer(w, "Canvas/ClaimButton");
    EXPECT_EQ(w.prefs->GetInt("Level"), level + 1) << "every answer advances the level by one";
  }
  EXPECT_EQ(w.prefs->GetInt("Waffle"), 1);
  EXPECT_EQ(w.prefs->GetInt("LastOpenLevelNumber"), 3);
  EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 2);
  EXPECT_EQ(Ring(), 0.f) << "emptied for the next detail";
  w.Start();
  EXPECT_GT(w.controller().l.chanceOfWaffle, 0.f) << "waffles join the next courses";
}

TEST(FinishScreen, AClaimBeforeTheRingIsFullOnlyAdvancesAndTheProgressCarriesOver) {
  PlayWorld w({{"Level", 3}});
  Finish(w, 1.2f);  // the ring is still filling
  Ui().EnableClaim();
  Answer(w, "Canvas/ClaimButton");
  EXPECT_EQ(w.prefs->GetInt("Waffle"), 0);
  EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 1);
  EXPECT_EQ(w.prefs->GetInt("Level"), 4);
  Finish(w);
  EXPECT_NEAR(Ring(), 1.f, 1e-4f) << "a ratio of 4/3 is drawn full";
  Answer(w, "Canvas/ClaimButton");
  EXPECT_EQ(w.prefs->GetInt("Waffle"), 1);
  w.Run(2.f);
  EXPECT_EQ(Ring(), 0.f) << "no ring task aimed past 1 writes over the reset";
}

TEST(FinishScreen, NoThanksRestartsAFullRingAndKeepsAPartialOne) {
  struct Case {
    int level;
    int lastOpenAfter;
  };
  for (Case k : {Case{3, 3}, Case{2, 0}}) {
    PlayWorld w({{"Level", k.level}});
    Finish(w);
    ASSERT_EQ(w.Find("Canvas/NoThanksButton")->transform().localPosition() == Ui().noThanksButtonPos, k.level == 3)
        << "giving up is offered only for a detail that can be claimed";
    Ui().NoThanksClick();
    w.Run(1.2f);
    EXPECT_EQ(w.prefs->GetInt("LastOpenLevelNumber"), k.lastOpenAfter) << k.level;
    EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 1);
    EXPECT_EQ(w.prefs->GetInt("Level"), k.level + 1);
    EXPECT_EQ(w.prefs->GetInt("Waffle"), 0);
  }
}

TEST(FinishScreen, AChocolateDesignIsClaimedOnce) {
  // The third detail is a chocolate design, after 3 + 3 levels, needing 4 more.
  PlayWorld w({{"Level", 10}, {"LastOpenLevelNumber", 6}, {"CurrentOpen", 3}});
  Finish(w);
  Answer(w, "Canvas/ClaimButton");
  EXPECT_EQ(w.prefs->GetInt("CountOfChocoDetail"), 2);
  EXPECT_EQ(w.prefs->GetInt("LastOpenLevelNumber"), 10);
  EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 4);
  EXPECT_EQ(w.prefs->GetInt("Level"), 11);
}

TEST(FinishScreen, AnswersTwiceOrLateChangeNothingMore) {
  PlayWorld w;
  Finish(w);
  w.Click("Canvas/ClaimButton");
  Ui().ClaimButtonClick();
  Ui().NoThanksClick();
  Ui().LoadNextLevelAndReturnToMenu();
  Ui().RewardGotError();
  w.Run(1.2f);
  EXPECT_EQ(w.prefs->GetInt("Level"), 2);
  Ui().RewardGotError();  // a late report from the ad manager, in the menu
  EXPECT_EQ(w.prefs->GetInt("Level"), 2);
}

// The ad manager may report a rewarded ad at any moment; with the claim, or twice, one finish
// screen still unlocks one detail.
TEST(FinishScreen, ARewardReportAndAnotherAnswerUnlockOneDetail) {
  struct Case {
    const char* name;
    bool claimAfter;       // else a second report
    float secondAnswerAt;  // seconds after the first report
  };
  const Case cases[] = {
      {"report, then the claim before the report's unlock", true, 0.6f},
      {"two reports 0.3 s apart", false, 0.3f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlayWorld w({{"Level", 3}});  // the waffle's ring is full
    Finish(w);
    Ui().RewardSucceeded("OpenWaffle");
    w.Run(k.secondAnswerAt);
    if (k.claimAfter)
      w.Click("Canvas/ClaimButton");
    else
      Ui().RewardSucceeded("OpenWaffle");
    w.Run(2.5f);
    EXPECT_EQ(w.prefs->GetInt("Waffle"), 1);
    EXPECT_EQ(w.prefs->GetInt("Level"), 4);
    EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 2);
  }
}

// After a claim that unlocks, the detail turns in its full ring with a chime, then the screen closes
// as before; a tap cuts the reveal short, and with reduced motion the detail stays still.
TEST(FinishScreen, AnUnlockIsRevealedBeforeTheMenu) {
  struct Case {
    const char* name;
    bool reducedMotion;
    float skipAt;  // seconds after the claim; 0: no tap
  };
  const Case cases[] = {
      {"a whole reveal", false, 0.f}, {"cut short by a tap", false, 0.3f}, {"reduced motion", true, 0.f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlayWorld w({{"Level", 3}, {"ReducedMotion", k.reducedMotion ? 1 : 0}});
    Finish(w);
    GameObject& reward = *w.controller().discoverObject;
    const Quat before = reward.transform().localRotation();
    w.audio->Clear();
    w.Click("Canvas/ClaimButton");
    EXPECT_EQ(w.prefs->GetInt("Waffle"), 1) << "stored at the claim, before the reveal";
    EXPECT_EQ(w.prefs->GetInt("Level"), 4);
    EXPECT_TRUE(Ui().revealing());
    EXPECT_EQ(std::count_if(w.audio->played().begin(), w.audio->played().end(),
                            [](const PlayedSound& p) { return p.clip.find("jingle_win") != std::string::npos; }),
              1);
    w.Run(k.skipAt > 0.f ? k.skipAt : 0.5f);
    EXPECT_NEAR(Ring(), 1.f, 1e-3f) << "the ring stays full around it";
    EXPECT_GT(reward.transform().localScale().x, 0.9f) << "the detail stays in view";
    const float turned = glm::degrees(glm::angle(reward.transform().localRotation() * glm::inverse(before)));
    if (k.reducedMotion)
      EXPECT_LT(turned, 0.1f);
    else
      EXPECT_GT(turned, 10.f);
    if (k.skipAt > 0.f) {
      w.Click("Canvas/RevealSkip");
      EXPECT_FALSE(Ui().revealing());
      w.Run(1.f);
    } else {
      w.Run(UIScript::kRevealTime - 0.5f);
      EXPECT_FALSE(Ui().revealing());
      w.Run(1.f);
    }
    EXPECT_EQ(Ui().screen(), Screen::Menu) << "the usual 0.9 s from the end of the reveal";
    EXPECT_EQ(Ring(), 0.f);
    EXPECT_LT(glm::angle(reward.transform().localRotation() * glm::inverse(before)), 1e-3f) << "turned back";
    EXPECT_EQ(w.prefs->GetInt("Level"), 4);
    EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 2);
  }
}

TEST(FinishScreen, AClaimThatUnlocksNothingKeepsItsTimings) {
  PlayWorld w({{"Level", 1}});
  Finish(w);
  w.Click("Canvas/ClaimButton");
  EXPECT_FALSE(Ui().revealing());
  w.Run(1.f);
  EXPECT_EQ(Ui().screen(), Screen::Menu);
}

TEST(FinishScreen, TheDetailsLevelCountIsLoggedOncePerScreen) {
  PlayWorld w;
  log::Capture log;
  Finish(w);  // the claim button has come in
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Нужно пройти 3 уровней"), 1);
}

TEST(FinishScreen, WithEveryDetailUnlockedTheLevelStillEnds) {
  PlayWorld w({{"CurrentOpen", 15}, {"Level", 80}});
  Finish(w);
  EXPECT_TRUE(Ui().newDetailPanel->activeSelf()) << "for its two lines";
  EXPECT_FALSE(Ui().discoverCircleImage->gameObject().activeInHierarchy()) << "no ring to fill";
  EXPECT_FALSE(Ui().ringTrack->activeInHierarchy());
  EXPECT_EQ(Ui().detailNameText->text, "ALL ITEMS UNLOCKED");
  EXPECT_EQ(Ui().finishLevelText->text, "LEVEL 80 COMPLETED");
  Answer(w, "Canvas/ClaimButton");
  EXPECT_EQ(w.prefs->GetInt("Level"), 81);
  EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 15);
}

// The ring names the detail and counts the levels left, down to the last step and the last detail.
TEST(FinishScreen, TheRingNamesTheDetailAndTheLevelsLeft) {
  struct Case {
    int level, lastOpen, currentOpen;
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, 1, "WAFFLE", "2 MORE LEVELS"},
      {2, 0, 1, "WAFFLE", "1 MORE LEVEL"},
      {3, 0, 1, "WAFFLE", "UNLOCKED!"},
      {4, 0, 1, "WAFFLE", "UNLOCKED!"},  // a claim put off: the ring is drawn full
      {4, 3, 2, "CHEF KNIFE", "2 MORE LEVELS"},
      {60, 53, 14, "STAR CHOCOLATE", "1 MORE LEVEL"},  // the last detail, which needs 8
      {61, 53, 14, "STAR CHOCOLATE", "UNLOCKED!"},
  };
  for (const Case& k : cases) {
    PlayWorld w({{"Level", k.level}, {"LastOpenLevelNumber", k.lastOpen}, {"CurrentOpen", k.currentOpen}});
    Finish(w);
    EXPECT_EQ(Ui().detailNameText->text, k.name) << k.level;
    EXPECT_EQ(Ui().levelsLeftText->text, k.line) << k.level;
    EXPECT_TRUE(Ui().ringTrack->activeInHierarchy());
  }
}

// In another language the ring's lines are that language's: the count through its format entry,
// one level and none left through their own.
TEST(FinishScreen, TheRingsLinesAreInThePlayersLanguage) {
  struct Case {
    const char* language;
    int level, currentOpen;
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {"ru", 1, 1, "ВАФЛЯ", "ОСТАЛОСЬ УРОВНЕЙ: 2"},
      {"pl", 2, 1, "GOFR", "JESZCZE 1 POZIOM"},
      {"tr", 3, 1, "GOFRET", "AÇILDI!"},
      {"de", 80, 15, "ALLE ITEMS FREIGESCHALTET", "DU FINDEST SIE IN DER SAMMLUNG"},
  };
  for (const Case& k : cases) {
    PlayWorld w({{"Level", k.level}, {"CurrentOpen", k.currentOpen}});
    std::string error;
    ASSERT_TRUE(Catalog::Of(*w.world).Load(SB_TEST_ASSET_DIR "/lang", error)) << error;
    Catalog::Of(*w.world).SetLanguage(*FindLanguage(k.language));
    Finish(w);
    EXPECT_EQ(Ui().detailNameText->shownText(), k.name) << k.language;
    EXPECT_EQ(Ui().levelsLeftText->shownText(), k.line) << k.language;
  }
}

// However its meshes sit around their own origins, the model's middle is drawn at the ring's centre.
TEST(FinishScreen, TheRewardModelIsCentredInItsRing) {
  for (int currentOpen : {1, 2, 3, 7, 10}) {
    PlayWorld w({{"Level", 2}, {"CurrentOpen", currentOpen}});
    Finish(w);
    GameObject& details = *w.controller().discoverObject->GetChild(0);
    GameObject& model = *details.GetChild(std::size_t(currentOpen - 1));
    ASSERT_TRUE(model.activeInHierarchy());
    Vec3 middle = details.transform().TransformPoint(RendererBounds(model, details).centre());
    Vec3 seen = Camera::main(*w.world)->WorldToViewportPoint(middle, 540.f / 960.f);
    // The ring's centre, as the canvas (1080 x 1920, fitted to the 540 x 960 screen) puts it.
    Vec3 ring = Ui().newDetailPanel->transform().localPosition();
    EXPECT_NEAR(seen.x, 0.5f + ring.x / 1080.f, 0.01f) << model.name();
    EXPECT_NEAR(seen.y, 0.5f + ring.y / 1920.f, 0.01f) << model.name();
  }
}

TEST(FinishScreen, TheDetailListsOfTheScreenAndTheRewardsMatch) {
  PlayWorld w;
  GameObject& models = *w.controller().discoverObject->GetChild(0);
  GameObject& details = *Ui().discoverObject;
  ASSERT_EQ(models.childCount(), details.childCount());
  for (std::size_t i = 0; i < details.childCount(); ++i) {
    int levels = std::stoi(details.GetChild(i)->name());
    EXPECT_GT(levels, 0);
    EXPECT_LE(levels, 50) << "a count above 50 would unlock a level early through the 0.98 test";
  }
}

// Each reward is named on the ring and in the collection by a catalog text, so it reads in every language.
TEST(FinishScreen, EveryRewardsNameIsACatalogText) {
  PlayWorld w;
  std::string error;
  ASSERT_TRUE(Catalog::Of(*w.world).Load(SB_TEST_ASSET_DIR "/lang", error)) << error;
  const auto& english = Catalog::Of(*w.world).english();
  GameObject& models = *w.controller().discoverObject->GetChild(0);
  ASSERT_GT(models.childCount(), 0u);
  for (std::size_t i = 0; i < models.childCount(); ++i) {
    const std::string name = DisplayName(models.GetChild(i)->name());
    EXPECT_TRUE(english.count(name)) << models.GetChild(i)->name() << " reads \"" << name
                                     << "\", which en.json does not have";
  }
}

// ---------------------------------------------------------------------------------------------
// The interstitial counter.

TEST(Interstitials, TheCounterMovesOnlyWhenAFinishScreenCloses) {
  PlayWorld w;
  for (int crash = 0; crash < 2; ++crash) {
    w.Start();
    w.controller().BreakePlayer(0);
    w.Run(2.f);
    w.Click("Canvas/DeathContinueButton");
    w.Run(1.f);
  }
  EXPECT_EQ(w.prefs->GetInt("Interstitial"), 5);
  std::vector<int> counts;
  for (int finish = 0; finish < 9; ++finish) {
    Finish(w);
    Answer(w, "Canvas/ClaimButton");
    counts.push_back(w.prefs->GetInt("Interstitial"));
  }
  // Asked for at the 6th and the 9th closing: the count is set back to 2 there.
  EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 2, 1, 0, 2}));
}

TEST(Interstitials, ADamagedCounterBelowZeroCountsAsZero) {
  PlayWorld w({{"Interstitial", -7}});
  Finish(w);
  Answer(w, "Canvas/ClaimButton");
  EXPECT_EQ(w.prefs->GetInt("Interstitial"), 2);
}

}  // namespace
}  // namespace sb::test
