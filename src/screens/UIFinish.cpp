// The finish screen: progress towards the next detail, claiming or giving it up, the level advance,
// the way back to the menu and the count towards the next interstitial.
#include <algorithm>
#include <charconv>
#include <string>

#include "ads/MonetizationScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/CameraScript.h"
#include "run/ControllerScript.h"
#include "screens/MainMenuScript.h"
#include "screens/UIScript.h"
#include "state/Motion.h"
#include "state/PlayerState.h"
#include "state/Prefs.h"
#include "state/Unlocks.h"
#include "tween/LerpFunctions.h"
#include "tween/TurnTween.h"

namespace sb {
namespace {

// Distances between an item's resting place and its parked place; the finish panel waits above,
// the claim button below.
const Vec3 kUp1000{0, 1000, 0};
const Vec3 kDown1000{0, -1000, 0};

// The seven tags whose unlock is a plain preference write.
constexpr const char* kUnlockTags[] = {"OpenWaffle",   "OpenKnife",    "OpenKinder", "OpenOreo",
                                       "OpenLollipop", "OpenMarmelad", "OpenChupa"};

std::string Decimal(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(v));
  return buffer;
}

// The claim button's label says what a press will do.
void Label(const Ref<GameObject>& button, const char* text) {
  if (!button) return;
  if (Text* label = button->GetComponentInChildren<Text>(true)) label->text = text;
}

}  // namespace

void UIScript::ParkFinishScreen() {
  if (revealSkipArea) revealSkipArea->SetActive(false);
  SetLocal(finishPanel, finishPanelPos + kUp1000);
  SetLocal(claimButton, claimButtonPos + kDown1000);
  ParkNoThanks();
  if (newDetailPanel) newDetailPanel->transform().SetLocalScale(Vec3(0.f));
  if (discoverBack) discoverBack->gameObject().SetActive(false);
  // The screen's detail list and the reward models are one list in two places.
  std::size_t models = control && control->discoverObject && control->discoverObject->childCount() > 0
                           ? control->discoverObject->GetChild(0)->childCount()
                           : 0;
  std::size_t details = discoverObject ? discoverObject->childCount() : 0;
  if (models != details)
    log::Error("ui: {} rewards are authored but the finish screen lists {} details; both lists must match", models,
               details);
}

// ---------------------------------------------------------------------------------------------
// Opening.

void UIScript::ShowFinishScreen(const std::string& tag) {
  screen_ = Screen::Finish;
  claimPressed = false;
  if (finishPanel) finishPanel->SetActive(true);
  openingTag = tag;
  SetOpeningDetail();
  // A daily course earns nothing; a player with every detail is told so where the ring would be.
  const bool daily = control && control->isDaily;
  if (newDetailPanel) newDetailPanel->SetActive(!tag.empty() || !daily);
  Slide(finishPanelTask_, finishPanel, finishPanelPos, 1.f);
  Slide(pauseButtonTask_, pauseButton, pauseButtonPos + kUp1000, 0.2f);
  if (discoverBack && !tag.empty()) {
    discoverBack->gameObject().SetActive(true);
    discoverBack->color = Color{1, 1, 1, 0};
  }
  Scale(newDetailTask_, newDetailPanel, Vec3(1.f), 0.5f);
  Invoke("ShowBack", 0.3f);
  Invoke("EnableClaim", 1.2f);
  DisablePlayingZone();
  if (menu) menu->HideScore();
  Scale(progressPanelTask_, progressPanel, Vec3(0.f), 0.1f);
  if (!finishLevelText) return;
  if (control && control->isDaily)
    finishLevelText->text = "DAILY COMPLETED";
  else
    finishLevelText->text = Tr(world(), "LEVEL {0} COMPLETED", {std::to_string(Prefs(world()).GetInt("Level"))});
}

void UIScript::SetOpeningDetail() {
  PrefStore& prefs = Prefs(world());
  log::Info("Пройден {} уровень", prefs.GetInt("Level"));
  log::Info("Последнее открытие было на уровне {}", prefs.GetInt("LastOpenLevelNumber"));
  // With every detail unlocked the screen only tells the level is done, and that they all are.
  if (openingTag.empty()) {
    ShowRing(false);
    ShowAllUnlocked();
    return;
  }
  ShowRing(true);
  detailLevels_ = LevelsForDetail();  // read (and logged) once per screen
  float ratio = Ratio();
  ShowDetailTexts();
  if (ShownFill() == 1.f) SetFill(0);
  if (adsImage) adsImage->SetActive(false);
  StopTask(ringTask_);
  // The ring draws a ratio above 1 as full; a task aimed past 1 would never end.
  if (discoverCircleImage)
    ringTask_ = StartTask(LerpFunctions::smoothFillAmount(discoverCircleImage, std::min(ratio, 1.f), 1.4f));
  if (ratio > 0.98f) log::Info("Близки к открытию детали {}", openingTag);
  PlaySound(progressBarSound);
  if (ratio > 0.99f) {
    if (control) control->PlayOpenParticle();
    Invoke("PlayOpenSound", 1.f);
  }
  log::Info("Прогресс открытия следующей детали: {}", Decimal(ratio));
}

int UIScript::LevelsForDetail() {
  // CurrentOpen counts from 1 and children from 0, so a value of 2 reads child 1. Outside the list
  // the answer is 1, which keeps the division in Ratio away from zero.
  int k = Prefs(world()).GetInt("CurrentOpen") - 1;
  if (!discoverObject || k < 0 || std::size_t(k) >= discoverObject->childCount()) return 1;
  // The child's name is data: a detail named "3" takes three levels. Renaming the object changes
  // the pace of unlocking.
  const std::string& name = discoverObject->GetChild(std::size_t(k))->name();
  log::Info("Нужно пройти {} уровней", name);
  int n = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name has to be a number. "3a" stops before the end, "x" does not parse, a value too
  // large for int reports an error, and "0" is turned down by the last test.
  if (error != std::errc() || end != name.data() + name.size() || n <= 0) {
    log::Error("ui: detail {} of {} is named \"{}\", not a positive number of levels; counted as 1", k + 1,
               discoverObject->Path(), name);
    return 1;
  }
  return n;
}

float UIScript::Ratio() {
  PrefStore& prefs = Prefs(world());
  int done = prefs.GetInt("Level") - prefs.GetInt("LastOpenLevelNumber");
  return float(done) / float(detailLevels_);
}

void UIScript::ShowRing(bool on) {
  if (discoverCircleImage) discoverCircleImage->gameObject().SetActive(on);
  if (ringTrack) ringTrack->SetActive(on);
}

void UIScript::ShowDetailTexts() {
  PrefStore& prefs = Prefs(world());
  const int left = detailLevels_ - (prefs.GetInt("Level") - prefs.GetInt("LastOpenLevelNumber"));
  if (levelsLeftText) levelsLeftText->text = LevelsLeftLine(Catalog::Of(world()), left);
  if (!detailNameText) return;
  // The name is the reward model's, at the same place of the other list.
  const int k = prefs.GetInt("CurrentOpen") - 1;
  GameObject* models = control && control->discoverObject && control->discoverObject->childCount() > 0
                           ? control->discoverObject->GetChild(0)
                           : nullptr;
  detailNameText->text = models && k >= 0 && std::size_t(k) < models->childCount()
                             ? DisplayName(models->GetChild(std::size_t(k))->name())
                             : "NEW ITEM";
}

std::string UIScript::LevelsLeftLine(Catalog& catalog, int levelsLeft) {
  // One level has its own entry: languages whose count words change with the number say it with
  // the count apart from the noun ("ОСТАЛОСЬ УРОВНЕЙ: {0}"), so one entry serves every other one.
  if (levelsLeft <= 0) return catalog.Lookup("UNLOCKED!");
  if (levelsLeft == 1) return catalog.Lookup("1 MORE LEVEL");
  return catalog.Format("{0} MORE LEVELS", {std::to_string(levelsLeft)});
}

void UIScript::ShowAllUnlocked() {
  if (detailNameText) detailNameText->text = "ALL ITEMS UNLOCKED";
  if (levelsLeftText) levelsLeftText->text = "SEE THEM IN THE COLLECTION";
}

float UIScript::ShownFill() const { return discoverCircleImage ? discoverCircleImage->fillAmount : 0.f; }

void UIScript::SetFill(float fill) {
  // A fill still running would overwrite the value set here on its next step.
  StopTask(ringTask_);
  if (discoverCircleImage) discoverCircleImage->fillAmount = fill;
}

void UIScript::ShowBack() {
  // The backdrop is inactive when no detail is shown. The handle is kept so that ClosingSteps can
  // stop a fade still under way.
  if (discoverBack && discoverBack->gameObject().activeSelf())
    backTask_ = StartTask(LerpFunctions::alphaToOne(discoverBack, 0.5f));
}

void UIScript::EnableClaim() {
  // This runs 1.2 seconds after the screen opens, and by then an ad failure may have answered it.
  // Without the check the button would slide in over a closing screen.
  if (!claimButton || screen_ != Screen::Finish || claimPressed) return;
  // The label follows the saved progress, not the ring, which may still be filling.
  bool full = !openingTag.empty() && Ratio() > 0.98f;
  Label(claimButton, full ? "CLAIM" : "CONTINUE");
  claimButton->SetActive(true);
  Slide(claimButtonTask_, claimButton, claimButtonPos, 1.f);
  // Giving a detail up is only offered when it could be claimed.
  if (full && noThanksButton) {
    noThanksButton->SetActive(true);
    SetLocal(noThanksButton, noThanksButtonPos);
  }
}

void UIScript::PlayOpenSound() { PlaySound(detailOpenSound); }

// ---------------------------------------------------------------------------------------------
// Answers.

void UIScript::ClaimButtonClick() {
  if (claimPressed) return PlaySound(clickSound);
  claimPressed = true;
  const bool full = !openingTag.empty() && ShownFill() > 0.98f;
  const bool unlocks = full && (IsUnlockTag(openingTag) || openingTag == "OpenChocoSlice");
  // A detail being unlocked stays in view for its reveal, and shrinks away when that ends.
  if (control && !unlocks) control->HideDiscoverObject();
  ParkNoThanks();
  PrefStore& prefs = Prefs(world());
  if (full) {
    log::Info("Открываем {}", openingTag);
    if (IsUnlockTag(openingTag)) {
      Unlock();
    } else if (openingTag == "OpenChocoSlice") {
      WriteUnlock(prefs, openingTag);
      prefs.SetInt("LastOpenLevelNumber", prefs.GetInt("Level"));
      prefs.SetInt("CurrentOpen", prefs.GetInt("CurrentOpen") + 1);
      RestartDetailAndClose(true);  // the rewarded-ad failure's path, as the chocolate claim always took
    } else {
      log::Error("ui: the detail's tag \"{}\" unlocks nothing; the level goes on without it", openingTag);
      LevelAdvance();
      ClosingSteps();
    }
  } else {
    LevelAdvance();
    ClosingSteps();
  }
  PlaySound(clickSound);
}

void UIScript::NoThanksClick() {
  if (claimPressed) return PlaySound(clickSound);
  claimPressed = true;
  if (control) control->HideDiscoverObject();
  if (!openingTag.empty() && ShownFill() > 0.98f) {
    // Giving up restarts the count without moving CurrentOpen, so the same detail has to be earned
    // again. It comes before LevelAdvance: at level 7 this stores 7, Level becomes 8, and the next
    // finish counts 8 - 7 = 1.
    Prefs(world()).SetInt("LastOpenLevelNumber", Prefs(world()).GetInt("Level"));
    SetFill(0);
  }
  LevelAdvance();
  ClosingSteps(true);
  PlaySound(clickSound);
}

void UIScript::RewardSucceeded(const std::string& who) {
  log::Info("RewardSucceeded(string who)");
  // The reported tag replaces the one the screen was opened with, and DelayBeforeOpen unlocks by
  // it a second later.
  openingTag = who;
  Invoke("DelayBeforeOpen", 1.f);
}

void UIScript::DelayBeforeOpen() {
  // One finish screen unlocks one detail at most: a report that comes once the screen has been
  // answered (by a claim, or by an earlier report) or has closed unlocks nothing more.
  if (!finishOpen()) return;
  if (IsUnlockTag(openingTag)) Unlock();
}

void UIScript::RewardGotError() {
  // From the ad manager only while a finish screen waits for its answer: a late or stray report
  // must not advance the level of a run or of a screen already answered.
  if (!finishOpen()) {
    log::Info("ui: a rewarded ad failed with no finish screen waiting; nothing changes");
    return;
  }
  // Marks the screen as answered, so a press or an EnableClaim that comes during the closing does
  // nothing more.
  claimPressed = true;
  RestartDetailAndClose();
}

// The detail is not unlocked and its progress starts again from this level (or, for a chocolate
// design, it was unlocked just before and is revealed).
void UIScript::RestartDetailAndClose(bool reveal) {
  log::Info("Ревард нарушен RewardGotError");
  PrefStore& prefs = Prefs(world());
  prefs.SetInt("LastOpenLevelNumber", prefs.GetInt("Level"));
  if (!reveal) SetFill(0);
  LevelAdvance();
  if (reveal)
    Reveal();
  else
    ClosingSteps();
}

void UIScript::LoadNextLevelAndReturnToMenu() {
  // The plain claim's path, so that the screen cannot be answered twice.
  if (claimPressed || screen_ != Screen::Finish) return PlaySound(clickSound);
  claimPressed = true;
  if (control) control->HideDiscoverObject();
  // Only the level moves on: even with a full ring this neither unlocks the detail nor restarts
  // its progress.
  LevelAdvance();
  ClosingSteps(true);
}

void UIScript::WaitingForFly() {
  if (menu) menu->ShowMenuUI();
}

bool UIScript::IsUnlockTag(const std::string& tag) const {
  return std::any_of(std::begin(kUnlockTags), std::end(kUnlockTags), [&](const char* t) { return tag == t; });
}

void UIScript::Unlock() {
  PrefStore& prefs = Prefs(world());
  if (openingTag == "OpenWaffle") log::Info("Получено событие открывания вафли, весь код ниже валиден");
  WriteUnlock(prefs, openingTag);
  prefs.SetInt("LastOpenLevelNumber", prefs.GetInt("Level"));
  LevelAdvance();
  prefs.SetInt("CurrentOpen", prefs.GetInt("CurrentOpen") + 1);
  Reveal();  // the ring is emptied when it ends
}

// Everything is stored already: the reveal only shows it. The claim button goes; the ring stays
// full around the turning detail.
void UIScript::Reveal() {
  claimPressed = true;
  revealing_ = true;
  ++reveals_;
  Slide(claimButtonTask_, claimButton, claimButtonPos + kDown1000, 0.4f);
  ParkNoThanks();
  if (revealSkipArea) revealSkipArea->SetActive(true);
  if (levelsLeftText) {
    levelsLeftText->text = "ADDED TO THE COLLECTION";
    levelsLeftText->color.a = 0.f;
    StopTask(revealTextTask_);
    revealTextTask_ = StartTask(LerpFunctions::alphaToOneText(levelsLeftText, 0.4f));
  }
  GameObject* reward = control ? control->discoverObject.get() : nullptr;
  if (reward && !ReducedMotion(world())) {
    revealFrom_ = reward->transform().localRotation();
    StopTask(revealTurnTask_);
    revealTurnTask_ = StartTask(std::make_unique<TurnTween>(reward->ref(), 360.f, kRevealTime - 0.1f));
  }
  if (control) control->PlayOpenParticle();
  PlaySound(revealSound);
  Invoke("RevealTimeUp", kRevealTime);
}

void UIScript::RevealTimeUp() {
  // A reveal cut short by a tap has ended already; a later one is not this one's to end.
  if (++revealTimeUps_ == reveals_ && revealing_) EndReveal();
}

void UIScript::EndReveal() {
  if (!revealing_) return;
  revealing_ = false;
  if (revealSkipArea) revealSkipArea->SetActive(false);
  if (revealTurnTask_) {
    StopTask(revealTurnTask_);
    if (control && control->discoverObject) control->discoverObject->transform().SetLocalRotation(revealFrom_);
  }
  SetFill(0);
  if (control) control->HideDiscoverObject();
  ClosingSteps();
}

void UIScript::LevelAdvance() {
  if (control && control->isDaily) return;  // a daily course is played beside the levels
  PrefStore& prefs = Prefs(world());
  prefs.SetInt("Level", prefs.GetInt("Level") + 1);
}

// ---------------------------------------------------------------------------------------------
// Closing and the next level.

void UIScript::ClosingSteps(bool parkNoThanks) {
  claimPressed = true;
  Slide(finishPanelTask_, finishPanel, finishPanelPos + kUp1000, 0.4f);
  Slide(claimButtonTask_, claimButton, claimButtonPos + kDown1000, 0.4f);
  Scale(newDetailTask_, newDetailPanel, Vec3(0.f), 0.3f);
  if (discoverBack) {
    StopTask(backTask_);
    backTask_ = StartTask(LerpFunctions::alphaToZero(discoverBack, 0.1f));
  }
  if (camera) camera->GoToTheSky();
  CoverScreen(kVeilAlpha, kVeilIn);  // the veil covers the course until the menu's is built
  if (parkNoThanks) ParkNoThanks();
  Invoke("DisableFinishUI", 0.5f);
}

void UIScript::DisableFinishUI() {
  claimPressed = false;
  for (const Ref<GameObject>* o : {&finishPanel, &claimButton, &newDetailPanel}) {
    if (*o) (*o)->SetActive(false);
  }
  if (discoverBack) discoverBack->gameObject().SetActive(false);
  ParkNoThanks();
  // Ending covers the gap until the next level is up: the back key is swallowed, and a late reward
  // or EnableClaim finds no finish screen.
  screen_ = Screen::Ending;
  Invoke("ControlLoadLevel", 0.4f);
  if (menu) {
    menu->ShowScore();
    menu->SetColor(0);
  }
}

void UIScript::ControlLoadLevel() {
  if (!control) {
    Invoke("ControlLoadLevel", 0.3f);
    return;
  }
  // A daily run counts nothing towards the interstitial.
  const bool daily = control->isDaily;
  control->ClearLevel();
  control->StartGameForMenu();
  Invoke("LiftVeil", kCourseBuilt);
  if (discoverBack) discoverBack->gameObject().SetActive(false);
  if (menu) menu->ShowMenuUI();
  ParkNoThanks();
  if (daily) return;
  PrefStore& prefs = Prefs(world());
  // A damaged counter below 0 would never come back to 0.
  int left = std::max(0, prefs.GetInt("Interstitial"));
  if (left != 0) {
    prefs.SetInt("Interstitial", left - 1);
    return;
  }
  if (MonetizationScript* ads = MonetizationScript::Instance())
    ads->ShowInterstitialAd();
  else
    log::Warn("ui: no MonetizationScript in the scene; the interstitial is skipped");
  prefs.SetInt("Interstitial", 2);
}

}  // namespace sb
