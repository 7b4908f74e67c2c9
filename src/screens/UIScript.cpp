#include "screens/UIScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/CameraScript.h"
#include "run/ControllerScript.h"
#include "screens/MainMenuScript.h"
#include "screens/RateUsScript.h"
#include "state/Daily.h"
#include "state/Motion.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

const Vec3 kUp1000{0, 1000, 0};
const Vec3 kUp2000{0, 2000, 0};
const Vec3 kDown1000{0, -1000, 0};
const Vec3 kDown2000{0, -2000, 0};

void SetActive(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

Text* TextOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Text>() : nullptr; }

}  // namespace

UIScript* UIScript::Instance() { return World::Current().FindInstance<UIScript>(); }

void UIScript::Reflect(ClassBuilder<UIScript>& c) {
  using U = UIScript;
  c.RealTime();  // the screens keep their pace over a level played slower
  // Required: pausing, the crash screen and the finish all go back to the menu through the run.
  c.Required("control", &U::control).Field("camera", &U::camera).Field("menu", &U::menu);
  c.Field("playingZone", &U::playingZone).Field("deathContinueButton", &U::deathContinueButton);
  c.Field("scoreText", &U::scoreText).Field("highscoreText", &U::highscoreText);
  c.Field("deathContinueText", &U::deathContinueText).Field("deathContinueImg", &U::deathContinueImg);
  c.Field("tapToContinue", &U::tapToContinue);
  c.Field("pausePanel", &U::pausePanel).Field("pauseButtonsPanel", &U::pauseButtonsPanel);
  c.Field("pauseButton", &U::pauseButton);
  c.Field("clickSound", &U::clickSound).Field("gameOverSound", &U::gameOverSound);
  c.Field("highscoreSound", &U::highscoreSound).Field("progressGameSound", &U::progressGameSound);
  c.Field("perfectText", &U::perfectText).Field("oneHitMark", &U::oneHitMark).Field("damageFlash", &U::damageFlash);
  c.Field("runScoreText", &U::runScoreText).Field("levelShareText", &U::levelShareText);
  c.Field("screenVeil", &U::screenVeil);
  c.Field("noThanksButton", &U::noThanksButton).Field("adsImage", &U::adsImage);
  c.Field("finishPanel", &U::finishPanel).Field("claimButton", &U::claimButton);
  c.Field("progressPanel", &U::progressPanel).Field("newDetailPanel", &U::newDetailPanel);
  c.Field("discoverObject", &U::discoverObject).Field("discoverCircleImage", &U::discoverCircleImage);
  c.Field("discoverBack", &U::discoverBack).Field("finishLevelText", &U::finishLevelText);
  c.Field("detailNameText", &U::detailNameText).Field("levelsLeftText", &U::levelsLeftText);
  c.Field("ringTrack", &U::ringTrack).Field("revealSound", &U::revealSound);
  c.Field("revealSkipArea", &U::revealSkipArea);
  c.Field("detailOpenSound", &U::detailOpenSound).Field("progressBarSound", &U::progressBarSound);

  c.Method("EnablePlayingZone", &U::EnablePlayingZone).Method("EnablePauseButton", &U::EnablePauseButton);
  c.Method("ShowPausePanel", &U::ShowPausePanel).Method("HidePausePanelContinue", &U::HidePausePanelContinue);
  c.Method("HidePausePanelMenu", &U::HidePausePanelMenu).Method("ContinueAfterDeathClick", &U::ContinueAfterDeathClick);
  c.Method("ReturnToGame", &U::ReturnToGame).Method("ReturnToMenu", &U::ReturnToMenu);
  c.Method("CallClearLevel", &U::CallClearLevel).Method("PlayGameOverSound", &U::PlayGameOverSound);
  c.Method("ChangeHighscore", &U::ChangeHighscore).Method("ReadyToContinue", &U::ReadyToContinue);
  c.Method("DisableDeathContinueButton", &U::DisableDeathContinueButton);
  c.Method("HidePerfectPhrase", &U::HidePerfectPhrase).Method("OnFocusLost", &U::OnFocusLost);
  c.Method("OnBack", &U::OnBack).Method("HideDamageFlash", &U::HideDamageFlash);
  c.Method("LiftVeil", &U::LiftVeil).Method("HideVeil", &U::HideVeil);
  c.Method("ClaimButtonClick", &U::ClaimButtonClick).Method("NoThanksClick", &U::NoThanksClick);
  c.Method("LoadNextLevelAndReturnToMenu", &U::LoadNextLevelAndReturnToMenu);
  c.Method("ShowBack", &U::ShowBack).Method("EnableClaim", &U::EnableClaim).Method("PlayOpenSound", &U::PlayOpenSound);
  c.Method("DelayBeforeOpen", &U::DelayBeforeOpen).Method("DisableFinishUI", &U::DisableFinishUI);
  c.Method("ControlLoadLevel", &U::ControlLoadLevel).Method("WaitingForFly", &U::WaitingForFly);
  c.Method("RewardGotError", &U::RewardGotError);
  c.Method("EndReveal", &U::EndReveal).Method("RevealTimeUp", &U::RevealTimeUp);
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame.

void UIScript::Awake() {
  if (UIScript* first = world().FindInstance<UIScript>(); first && first != this) {
    log::Warn("Warning: multiple {} in scene!", gameObject().name());
    return;
  }
  if (world().RegisterInstance(*this)) world().RegisterInstance(*this, AdListener::Key());
}

bool UIScript::LevelUnderWay() const {
  return screen_ == Screen::Running || screen_ == Screen::Paused || screen_ == Screen::Ending;
}

void UIScript::Start() {
  audio = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
  SetActive(deathContinueButton, false);
  SetActive(pausePanel, false);
  SetActive(newDetailPanel, false);
  SetActive(pauseButtonsPanel, false);
  SetActive(oneHitMark, false);
  if (damageFlash) damageFlash->gameObject().SetActive(false);
  if (screenVeil) screenVeil->gameObject().SetActive(false);
  if (UiImage* backdrop = DeathBackdrop()) deathBackdropAlpha_ = backdrop->color.a;
  if (UiImage* backdrop = PauseBackdrop()) pauseBackdropAlpha_ = backdrop->color.a;
  deathContinueTextPos = LocalOf(deathContinueText);
  deathContinueImgPos = LocalOf(deathContinueImg);
  pauseButtonPos = LocalOf(pauseButton);
  noThanksButtonPos = LocalOf(noThanksButton);
  SetLocal(pauseButton, pauseButtonPos + kUp1000);
  finishPanelPos = LocalOf(finishPanel);
  claimButtonPos = LocalOf(claimButton);
  if (perfectText) perfectTextPos = perfectText->transform().localPosition();
  ParkFinishScreen();
  if (perfectText) perfectText->transform().SetLocalPosition(perfectTextPos + kDown1000);
  Input::Of(world()).onFocusLost.Add(*this, "OnFocusLost");
  Input::Of(world()).onBack.Add(*this, "OnBack");
}

// ---------------------------------------------------------------------------------------------
// In-run display.

void UIScript::EnablePlayingZone() {
  ParkNoThanks();
  if (discoverBack) discoverBack->gameObject().SetActive(false);
  SetActive(playingZone, true);
  // The zone is open but no run is being played yet; EnablePauseButton turns this into Running.
  screen_ = Screen::Menu;
}

void UIScript::EnablePauseButton() {
  if (!pauseButton) return;
  pauseButton->SetActive(true);
  Slide(pauseButtonTask_, pauseButton, pauseButtonPos, 0.5f);
  // Running is what allows a pause, by the button, the back key or a lost focus.
  screen_ = Screen::Running;
}

void UIScript::DisablePlayingZone() {
  SetActive(playingZone, false);
  Slide(pauseButtonTask_, pauseButton, pauseButtonPos + kUp1000, 0.2f);
  // Only a run in play becomes Ending. A state set beforehand, such as Finish, is kept.
  if (screen_ == Screen::Running) screen_ = Screen::Ending;
}

void UIScript::DisablePauseMenu() { Scale(pauseButtonsPanelTask_, pauseButtonsPanel, Vec3(0.f), 0.2f); }

// ---------------------------------------------------------------------------------------------
// Pause.

void UIScript::ShowPausePanel() {
  // Only a run being played pauses: not one sliding away after a crash or a finish.
  if (screen_ != Screen::Running || !control) return;
  SetActive(pausePanel, true);
  FadeBackdrop(pauseBackTask_, PauseBackdrop(), 0.f, pauseBackdropAlpha_, kBackdropIn);
  SetActive(pauseButtonsPanel, true);
  StopTask(pauseButtonsPanelTask_);
  if (pauseButtonsPanel) pauseButtonsPanel->transform().SetLocalScale(Vec3(0.f));
  control->PauseGame();
  DisablePlayingZone();
  screen_ = Screen::Paused;
  pauseAnswered_ = false;
  Scale(pauseButtonsPanelTask_, pauseButtonsPanel, Vec3(1.f), 0.5f);
}

void UIScript::HidePausePanelContinue() {
  if (screen_ != Screen::Paused || pauseAnswered_) return;  // the panel takes its first answer only
  pauseAnswered_ = true;
  Scale(pauseButtonsPanelTask_, pauseButtonsPanel, Vec3(0.f), 0.2f);
  FadeBackdrop(pauseBackTask_, PauseBackdrop(), pauseBackdropAlpha_, 0.f, 0.2f);  // gone with the panel
  Invoke("ReturnToGame", 0.2f);
}

void UIScript::ReturnToGame() {
  SetActive(pauseButtonsPanel, false);
  SetActive(pausePanel, false);
  if (control) control->UnpauseGame();
  // The order matters: EnablePlayingZone sets Menu and EnablePauseButton then sets Running.
  // Swapped, the resumed run would count as the menu and could not be paused.
  EnablePlayingZone();
  EnablePauseButton();
}

void UIScript::HidePausePanelMenu() {
  if (screen_ != Screen::Paused || pauseAnswered_) return;
  pauseAnswered_ = true;
  Scale(pauseButtonsPanelTask_, pauseButtonsPanel, Vec3(0.f), 0.2f);
  Invoke("ReturnToMenu", 0.2f);
}

void UIScript::ReturnToMenu() {
  // The level is left: the camera's swing to the sky is the menu's, at the usual pace.
  if (control) control->RestoreUsualPace();
  SetActive(pauseButtonsPanel, false);
  SetActive(pausePanel, false);
  CoverScreen(kPauseVeilAlpha, 0.f);  // in the pause backdrop's place, as dark
  Slide(pauseButtonTask_, pauseButton, pauseButtonPos + kUp1000, 0.2f);
  ParkNoThanks();
  if (camera) camera->GoToTheSky();
  rebuildPending_ = true;
  Invoke("CallClearLevel", 0.4f);
  PlaySound(clickSound);
  if (menu) menu->ShowMenuUI();
}

void UIScript::CallClearLevel() {
  rebuildPending_ = false;
  if (!control) return;
  control->ClearLevel();
  control->StartGameForMenu();
  Invoke("LiftVeil", kCourseBuilt);
}

void UIScript::OnFocusLost() {
  if (screen_ == Screen::Running) ShowPausePanel();
}

bool UIScript::HandleBack() {
  switch (screen_) {
    case Screen::Running:
      ShowPausePanel();
      return true;
    case Screen::Paused:
      HidePausePanelContinue();
      return true;
    case Screen::Menu:
      if (BackQuits()) return false;
      CloseMenuDialog();
      return true;
    default:
      return true;  // the crash and finish screens are answered with a tap
  }
}

bool UIScript::BackQuits() const {
  if (screen_ != Screen::Menu) return false;
  RateUsScript* rateUs = RateUsScript::Instance();
  return !(rateUs && rateUs->isOpen()) && !(menu && (menu->settingsOpen() || menu->collectionOpen()));
}

// As a phone's Back closes the dialog on top: the rate-us dialog as "Later", the settings or the collection.
void UIScript::CloseMenuDialog() {
  if (RateUsScript* rateUs = RateUsScript::Instance(); rateUs && rateUs->isOpen())
    rateUs->LaterClick();
  else if (menu && menu->settingsOpen())
    menu->CloseSettingsButton();
  else if (menu && menu->collectionOpen())
    menu->CloseCollectionButton();
}

// ---------------------------------------------------------------------------------------------
// The crash screen.

void UIScript::ShowDeathContinueButton(int current) {
  Slide(pauseButtonTask_, pauseButton, pauseButtonPos + kUp1000, 0.2f);
  Scale(pauseButtonsPanelTask_, pauseButtonsPanel, Vec3(0.f), 0.2f);
  SetActive(pausePanel, false);
  SetActive(deathContinueButton, true);
  SetActive(tapToContinue, false);
  FadeBackdrop(deathBackTask_, DeathBackdrop(), 0.f, deathBackdropAlpha_, kBackdropIn);
  screen_ = Screen::Crash;
  // Both come in from their parked places; the picture's is measured from where it rests, so
  // every crash slides it the same way.
  SetLocal(deathContinueText, Vec3(0, -2000, 0));
  SetLocal(deathContinueImg, deathContinueImgPos + kUp2000);
  if (highscoreText) highscoreText->transform().SetLocalScale(Vec3(0.f));
  if (deathContinueImg) deathContinueImg->transform().SetLocalScale(Vec3(1.f));
  Scale(highscoreTask_, highscoreText, Vec3(1.f), 0.5f);
  Slide(deathTextTask_, deathContinueText, deathContinueTextPos, 0.5f);
  Slide(deathImgTask_, deathContinueImg, deathContinueImgPos, 0.5f);
  Invoke("PlayGameOverSound", 0.5f);
  ShowHighscore();
  ShowRunLine(current);
  PrefStore& prefs = Prefs(world());
  // A daily run has its own best (recorded by the run's end); the high score is the normal game's.
  const bool daily = control && control->isDaily;
  if (!daily && prefs.GetInt("Highscore") < current) {
    Slide(scoreTextTask_, scoreText, LocalOf(highscoreText), 1.f);
    prefs.SetInt("Highscore", current);
    Scale(highscoreTask_, highscoreText, Vec3(1.3f), 1.f);
    Invoke("ChangeHighscore", 1.f);
  } else {
    if (menu) menu->HideScore();
    if (control) control->ClearCurrentScore();
  }
  Invoke("ReadyToContinue", 1.6f);
}

// What the run reached, under BEST: its score and how far up its level the bar had come. The texts
// ride on the caption, so they slide in and out with it.
void UIScript::ShowRunLine(int score) {
  Catalog& catalog = Catalog::Of(world());
  if (runScoreText) runScoreText->text = RunScoreLine(catalog, score);
  if (!levelShareText) return;
  float share = control && control->lengthOfLevel > 0 ? control->currentLength / control->lengthOfLevel : 0.f;
  levelShareText->text = LevelShareLine(catalog, share, Prefs(world()).GetInt("Level"));
}

std::string UIScript::RunScoreLine(Catalog& catalog, int score) {
  return catalog.Format("SCORE {0}", {std::to_string(score)});
}

std::string UIScript::LevelShareLine(Catalog& catalog, float share, int level) {
  // Rounded down and kept to 0..100, so 99.9 % of the bar never reads as a full one.
  float clamped = std::isnan(share) ? 0.f : std::min(1.f, std::max(0.f, share));
  int percent = int(std::floor(clamped * 100.f + 1e-4f));
  return catalog.Format("{0}% OF LEVEL {1}", {std::to_string(percent), std::to_string(level)});
}

void UIScript::ShowHighscore() {
  Text* t = TextOf(highscoreText);
  if (!t) return;
  if (control && control->isDaily)
    t->text = std::to_string(DailyBestOn(Prefs(world()), control->dailyDay));
  else
    t->text = std::to_string(Prefs(world()).GetInt("Highscore"));
}

void UIScript::PlayGameOverSound() { PlaySound(gameOverSound); }

void UIScript::ChangeHighscore() {
  PlaySound(highscoreSound);
  ShowHighscore();
  // Settles the swollen text from 1.3 back to its usual size.
  Scale(highscoreTask_, highscoreText, Vec3(1.f), 2.f);
  // The slide is stopped first, or its next step could pull the score back from the place set
  // below.
  StopTask(scoreTextTask_);
  SetLocal(scoreText, Vec3(0, 3000, 0));
  if (menu) menu->HideScore();
  if (control) control->ClearCurrentScore();
}

void UIScript::ReadyToContinue() {
  // The delay may run out after the crash screen has gone; readiness must not carry over into
  // another screen.
  if (screen_ != Screen::Crash) return;
  isReadyToContinueAfterDeath = true;
  SetActive(tapToContinue, true);
}

void UIScript::ContinueAfterDeathClick() {
  if (!isReadyToContinueAfterDeath) return;
  if (camera) camera->GoToTheSky();
  // Cleared at the first accepted tap, so a second one cannot start another rebuild.
  isReadyToContinueAfterDeath = false;
  HideDeathContinueButton();
  // The same hand-over as leaving from the pause panel: the rebuild waits 0.4 seconds while the
  // camera moves and the menu appears.
  rebuildPending_ = true;
  Invoke("CallClearLevel", 0.4f);
  PlaySound(clickSound);
  if (menu) menu->ShowMenuUI();
}

void UIScript::HideDeathContinueButton() {
  SetActive(tapToContinue, false);
  // The backdrop and the veil cross: the screen goes no darker, and nothing is left to vanish at once.
  CoverScreen(kVeilAlpha, kVeilIn);
  if (UiImage* backdrop = DeathBackdrop()) FadeBackdrop(deathBackTask_, backdrop, backdrop->color.a, 0.f, kVeilIn);
  Scale(highscoreTask_, highscoreText, Vec3(0.f), 0.4f);
  Slide(deathImgTask_, deathContinueImg, deathContinueImgPos + kUp2000, 0.4f);
  Slide(deathTextTask_, deathContinueText, deathContinueTextPos - kUp2000, 0.4f);
  Invoke("DisableDeathContinueButton", 0.4f);
}

void UIScript::DisableDeathContinueButton() {
  // A new crash screen may already be up: only a screen still hidden is switched off.
  if (screen_ == Screen::Crash) return;
  SetActive(deathContinueButton, false);
}

// ---------------------------------------------------------------------------------------------
// The praise phrase and the finish bag's sound.

void UIScript::ShowPerfectPhrase() {
  if (!perfectText) return;
  // Each showing begins transparent, whatever alpha the last one was stopped at.
  perfectText->color = Color{1, 1, 1, 0};
  // A second clean cut restarts the phrase rather than racing the first one's motions.
  StopTask(perfectFadeTask_);
  StopTask(perfectMoveTask_);
  perfectFadeTask_ = StartTask(LerpFunctions::alphaToOneText(perfectText, 0.7f));
  perfectMoveTask_ = StartTask(LerpFunctions::Move_Routine(perfectText->gameObject().ref(), perfectTextPos, 0.3f));
  // Comes just after the 0.7 second fade-in, so the phrase turns to leaving almost as soon as it
  // is fully visible.
  Invoke("HidePerfectPhrase", 0.8f);
}

void UIScript::HidePerfectPhrase() {
  if (!perfectText) return;
  StopTask(perfectFadeTask_);
  StopTask(perfectMoveTask_);
  perfectFadeTask_ = StartTask(LerpFunctions::alphaToZeroText(perfectText, 0.3f));
  // Ends 1000 units below the resting place, where Start first parked the phrase, so the next
  // showing rises from there again.
  perfectMoveTask_ =
      StartTask(LerpFunctions::Move_Routine(perfectText->gameObject().ref(), perfectTextPos + kDown1000, 0.3f));
}

void UIScript::PlayFinishSound() { PlaySound(progressGameSound); }

// ---------------------------------------------------------------------------------------------
// One hit left: the mark stays while it holds; the red wash flashes once as it begins, fainter
// with reduced motion, and one flash is far below the three a second that photosensitivity allows.

void UIScript::ShowOneHitLeft(bool on) {
  SetActive(oneHitMark, on);
  if (!damageFlash) return;
  StopTask(damageFlashTask_);
  if (!on) {
    damageFlash->gameObject().SetActive(false);
    return;
  }
  damageFlash->gameObject().SetActive(true);
  float peak = ReducedMotion(world()) ? 0.12f : 0.35f;
  damageFlash->color.a = peak;
  damageFlashTask_ = StartTask(LerpFunctions::fromAlphaToAlpha(damageFlash, peak, 0.f, 0.4f));
  Invoke("HideDamageFlash", 0.4f);
}

// ---------------------------------------------------------------------------------------------
// The veil between a run and the menu. Its fades replace one another through one handle; a fade
// of alpha is also what reduced motion asks for.

void UIScript::CoverScreen(float alpha, float seconds) {
  if (!screenVeil) return;
  StopTask(veilTask_);
  screenVeil->gameObject().SetActive(true);
  if (seconds <= 0.f)
    screenVeil->color.a = alpha;
  else
    veilTask_ = StartTask(LerpFunctions::fromAlphaToAlpha(screenVeil, screenVeil->color.a, alpha, seconds));
}

void UIScript::LiftVeil() {
  if (!screenVeil || !screenVeil->gameObject().activeSelf()) return;
  StopTask(veilTask_);
  veilTask_ = StartTask(LerpFunctions::fromAlphaToAlpha(screenVeil, screenVeil->color.a, 0.f, kVeilOut));
  Invoke("HideVeil", kVeilOut + 0.05f);
}

void UIScript::HideVeil() {
  // Only a veil that has faded is switched off, not one that covers the screen again since.
  if (!screenVeil || screenVeil->color.a > 0.01f) return;
  StopTask(veilTask_);
  screenVeil->color.a = 0.f;
  screenVeil->gameObject().SetActive(false);
}

void UIScript::HideDamageFlash() {
  // Only a wash that has faded is switched off (not one the mark's return restarted since).
  if (damageFlash && damageFlash->color.a <= 0.01f) damageFlash->gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Helpers.

void UIScript::PlaySound(const AudioClipPtr& clip) {
  // The sounds of these screens all pass through here, so the Music preference silences them
  // together; any value but 1 means quiet. A missing clip or audio source is silence, not an
  // error.
  if (audio && clip && Prefs(world()).GetInt("Music") == 1) audio->PlayOneShot(clip, 1.f);
}

// Each motion of an item replaces the last one started on it: one handle per item and motion.
void UIScript::Slide(TaskHandle& handle, const Ref<GameObject>& item, Vec3 to, float time) {
  // The old motion stops even if the item is missing. Two motions on one item would otherwise each
  // write its position and the later step would win.
  StopTask(handle);
  if (item) handle = StartTask(LerpFunctions::Move_Routine(item, to, time));
}

void UIScript::Scale(TaskHandle& handle, const Ref<GameObject>& item, Vec3 to, float time) {
  StopTask(handle);
  if (item) handle = StartTask(LerpFunctions::scaleByTime(item, to, time, 0.01f));
}

void UIScript::SetLocal(const Ref<GameObject>& item, Vec3 to) {
  if (item) item->transform().SetLocalPosition(to);
}

// A missing item gives the zero vector. That is harmless to store, because Slide and SetLocal skip
// missing items as well.
Vec3 UIScript::LocalOf(const Ref<GameObject>& item) { return item ? item->transform().localPosition() : Vec3(0.f); }

UiImage* UIScript::DeathBackdrop() const {
  return deathContinueButton ? deathContinueButton->GetComponent<UiImage>() : nullptr;
}

UiImage* UIScript::PauseBackdrop() const { return pausePanel ? pausePanel->GetComponent<UiImage>() : nullptr; }

// A screen's dark backdrop comes and goes as a fade, not in one frame; the fade replaces the last.
void UIScript::FadeBackdrop(TaskHandle& handle, UiImage* backdrop, float from, float to, float seconds) {
  StopTask(handle);
  if (!backdrop) return;
  backdrop->color.a = from;
  handle = StartTask(LerpFunctions::fromAlphaToAlpha(backdrop->ref<UiImage>(), from, to, seconds));
}

// Moves the button out of view without switching it off. EnableClaim puts it back at its resting
// place, and only when a detail can be claimed.
void UIScript::ParkNoThanks() { SetLocal(noThanksButton, noThanksButtonPos + kDown2000); }

}  // namespace sb
