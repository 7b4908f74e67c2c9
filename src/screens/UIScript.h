#pragma once
// The screens shown over a run and after it: the play area and the pause button, the pause panel,
// the crash screen with the high score, the praise phrase after a clean cut, and the finish screen
// with the progress towards the next detail.
//
// Its operations live in two source files: UIScript.cpp (set-up, the in-run display, pause, the
// crash screen, the praise phrase) and UIFinish.cpp (the finish screen, unlocks, the next level).
#include <string>

#include "ads/AdListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "run/RunScreens.h"

namespace sb {

class Catalog;

class AudioSource;
class CameraScript;
class ControllerScript;
class MainMenuScript;
class Text;
class UiImage;

class UIScript : public RunScreens, public AdListener {
  SB_COMPONENT(UIScript)
 public:
  static UIScript* Instance();
  static void Reflect(ClassBuilder<UIScript>& c);

  // What the screens show now; decides what the pause button, focus loss and Back do.
  enum class Screen { Menu, Running, Paused, Ending, Crash, Finish };

  // --- Authored references -------------------------------------------------------------------
  Ref<ControllerScript> control;
  Ref<CameraScript> camera;
  Ref<MainMenuScript> menu;
  Ref<GameObject> playingZone;  // the play area; active while a run can be played
  Ref<GameObject> deathContinueButton;
  Ref<GameObject> scoreText;      // with a Text
  Ref<GameObject> highscoreText;  // with a Text
  Ref<GameObject> deathContinueText, deathContinueImg;
  Ref<GameObject> tapToContinue;  // the crash screen's cue that it takes a tap
  Ref<GameObject> pausePanel, pauseButtonsPanel, pauseButton;
  AudioClipPtr clickSound, gameOverSound, highscoreSound;
  AudioClipPtr progressGameSound;  // the finish bag is placed
  Ref<Text> perfectText;
  Ref<GameObject> oneHitMark;              // the HUD's mark while the next wall would wreck the knife
  Ref<UiImage> damageFlash;                // a full-screen red wash, flashed once as the mark appears
  Ref<Text> runScoreText, levelShareText;  // the crash screen's line for the run that ended
  // A dark wash over the 3D scene, under every screen: it covers the course while it is cleared
  // and rebuilt for the menu, so leaving a run fades rather than cuts to an empty sky.
  Ref<UiImage> screenVeil;
  // The finish screen (UIFinish.cpp).
  Ref<GameObject> noThanksButton, adsImage, finishPanel, claimButton, progressPanel, newDetailPanel;
  Ref<GameObject> discoverObject;  // one child per detail, named by the levels it needs
  Ref<UiImage> discoverCircleImage, discoverBack;
  Ref<Text> finishLevelText;
  Ref<Text> detailNameText;   // above the ring: the detail being earned ("CHEF KNIFE")
  Ref<Text> levelsLeftText;   // under it: "2 MORE LEVELS", "1 MORE LEVEL", "UNLOCKED!"
  Ref<GameObject> ringTrack;  // the ring's empty track, hidden with the ring
  AudioClipPtr detailOpenSound, progressBarSound;
  // The reveal after an unlock: the chime, and the full-screen area whose tap cuts it short.
  AudioClipPtr revealSound;
  Ref<GameObject> revealSkipArea;

  // --- State ---------------------------------------------------------------------------------
  Vec3 deathContinueTextPos{0.f}, deathContinueImgPos{0.f};
  Vec3 pauseButtonPos{0.f};
  Vec3 perfectTextPos{0.f};
  Vec3 finishPanelPos{0.f}, claimButtonPos{0.f}, noThanksButtonPos{0.f};
  bool isReadyToContinueAfterDeath = false;
  bool claimPressed = false;
  std::string openingTag;
  Ref<AudioSource> audio;

  void Awake() override;
  void Start() override;

  // --- In-run display, pause, crash screen (UIScript.cpp) ------------------------------------
  void EnablePlayingZone();
  void EnablePauseButton() override;
  void DisablePlayingZone() override;
  void DisablePauseMenu() override;
  void ShowPausePanel();
  void HidePausePanelContinue();
  void HidePausePanelMenu();
  void ShowDeathContinueButton(int current) override;
  void ContinueAfterDeathClick();
  void HideDeathContinueButton();
  void ShowPerfectPhrase() override;
  void PlayFinishSound() override;
  void ShowOneHitLeft(bool on) override;
  // The crash screen's two texts for a run that ended with `score` and `share` (0..1) of its level:
  // "SCORE 57" and "72% OF LEVEL 3" (the share rounded down, so only a full bar reads 100%), in
  // the catalog's language.
  static std::string RunScoreLine(Catalog& catalog, int score);
  static std::string LevelShareLine(Catalog& catalog, float share, int level);
  // The line under the finish ring: "2 MORE LEVELS", "1 MORE LEVEL", "UNLOCKED!" once none is left.
  static std::string LevelsLeftLine(Catalog& catalog, int levelsLeft);
  // Scheduled by name.
  void HideDamageFlash();
  void LiftVeil();
  void HideVeil();
  void ReturnToGame();
  void ReturnToMenu();
  void CallClearLevel();
  void PlayGameOverSound();
  void ChangeHighscore();
  void ReadyToContinue();
  void DisableDeathContinueButton();
  void HidePerfectPhrase();
  // The window lost focus or the app went to the background: a running level pauses.
  void OnFocusLost();
  // Escape or Back: pauses a running level, resumes a paused one, closes the rate-us dialog (as
  // "Later") or the settings panel; false when the screens leave it to the app (the bare menu quits).
  bool HandleBack();
  // Whether Back leaves the game now: only from the menu with no dialog open over it.
  bool BackQuits() const;
  // The Back key as the Input routes it (the app quits from the menu itself).
  void OnBack() { HandleBack(); }

  Screen screen() const { return screen_; }
  // The course is about to be rebuilt for the menu: the play area must not start a run yet.
  bool rebuildPending() const { return rebuildPending_; }

  // --- Finish screen (UIFinish.cpp) ----------------------------------------------------------
  void ShowFinishScreen(const std::string& tag) override;
  void SetOpeningDetail();
  void ClaimButtonClick();
  void NoThanksClick();
  void RewardSucceeded(const std::string& who) override;
  void RewardGotError() override;
  bool LevelUnderWay() const override;
  void LoadNextLevelAndReturnToMenu();
  // Scheduled by name.
  void ShowBack();
  void EnableClaim();
  void PlayOpenSound();
  void DelayBeforeOpen();
  void DisableFinishUI();
  void ControlLoadLevel();
  void WaitingForFly();
  // The reveal's end: at its time, or at once on a tap of the skip area.
  void EndReveal();
  void RevealTimeUp();
  bool revealing() const { return revealing_; }
  static constexpr float kRevealTime = 1.3f;
  // The finish screen is open and not answered yet.
  bool finishOpen() const { return screen_ == Screen::Finish && !claimPressed; }

 private:
  // A sound of the screens: played only while "Music" is 1.
  void PlaySound(const AudioClipPtr& clip);
  void Slide(TaskHandle& handle, const Ref<GameObject>& item, Vec3 to, float time);
  void Scale(TaskHandle& handle, const Ref<GameObject>& item, Vec3 to, float time);
  void SetLocal(const Ref<GameObject>& item, Vec3 to);
  static Vec3 LocalOf(const Ref<GameObject>& item);
  void ShowHighscore();
  void ShowRunLine(int score);
  void ParkNoThanks();
  void CloseMenuDialog();
  // The veil to `alpha` in `seconds` (at once for 0 seconds); LiftVeil fades it away again.
  void CoverScreen(float alpha, float seconds);
  // As dark as the crash and pause screens' backdrops (the same colour), so either gives way to it
  // unseen; it comes in over the camera's 0.4 s flight up and lifts once the menu's course is
  // built, 0.25 s after the rebuild starts.
  static constexpr float kVeilAlpha = 0.75f, kPauseVeilAlpha = 0.7f;
  static constexpr float kVeilIn = 0.4f, kVeilOut = 0.25f, kCourseBuilt = 0.25f;
  static constexpr float kBackdropIn = 0.2f;  // the pause and crash screens' backdrops fading in
  UiImage* DeathBackdrop() const;
  UiImage* PauseBackdrop() const;
  void FadeBackdrop(TaskHandle& handle, UiImage* backdrop, float from, float to, float seconds);

  // Finish screen helpers (UIFinish.cpp).
  void ParkFinishScreen();
  // The detail being earned: its level count n from its name, with a clear error for a bad name.
  int LevelsForDetail();
  // The progress towards the detail on the screen, from the level count read at its opening.
  float Ratio();
  // The ring's two lines for the detail on the screen, or for a player who has every detail.
  void ShowDetailTexts();
  void ShowAllUnlocked();
  void ShowRing(bool on);
  float ShownFill() const;
  void SetFill(float fill);
  void LevelAdvance();
  void Unlock();
  bool IsUnlockTag(const std::string& tag) const;
  void ClosingSteps(bool parkNoThanks = false);
  void RestartDetailAndClose(bool reveal = false);
  // An unlocked detail turns once in view (with reduced motion it stays still and its line fades
  // in), with a chime, before the closing steps.
  void Reveal();

  Screen screen_ = Screen::Menu;
  bool rebuildPending_ = false;
  bool pauseAnswered_ = false;
  int detailLevels_ = 1;  // the level count of the detail on the finish screen
  bool revealing_ = false;
  int reveals_ = 0, revealTimeUps_ = 0;  // each reveal schedules one time-up, which come in order
  Quat revealFrom_{1.f, 0.f, 0.f, 0.f};  // the reward's turn before its reveal
  TaskHandle revealTurnTask_, revealTextTask_;
  TaskHandle perfectFadeTask_, perfectMoveTask_;
  TaskHandle pauseButtonTask_, pauseButtonsPanelTask_;
  TaskHandle highscoreTask_, scoreTextTask_, deathTextTask_, deathImgTask_;
  TaskHandle ringTask_;
  TaskHandle damageFlashTask_;
  TaskHandle veilTask_, deathBackTask_, pauseBackTask_;
  float deathBackdropAlpha_ = 1.f, pauseBackdropAlpha_ = 1.f;  // as authored
  TaskHandle finishPanelTask_, claimButtonTask_, newDetailTask_, backTask_, progressPanelTask_;
};

}  // namespace sb
