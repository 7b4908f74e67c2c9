#pragma once
// The main menu shown between runs: level number, high score with its crown, start prompt,
// settings panel with the sound, music, vibration, tap-to-toggle and reduced-motion switches, the
// game speed, the ghost and the language, and the level-coloured background gradient that brightens
// while the player chains good cuts. A press on the play area turns the knife already flying behind
// the menu into a real run.
//
// Creation runs the first-launch block of the preference store and sets the frame rate; the first
// frame (after the run controller's) parks every item and places the menu knife.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"
#include "run/RunScreens.h"

namespace sb {

class AudioSource;
class CanvasGroup;
class CollectionScript;
class ControllerScript;
class RawImage;
class Text;
class UIScript;

class MainMenuScript : public RunMenu {
  SB_COMPONENT(MainMenuScript)
 public:
  static void Reflect(ClassBuilder<MainMenuScript>& c);

  // --- Authored references -------------------------------------------------------------------
  Ref<GameObject> startButton;
  Ref<GameObject> levelText;  // with a Text
  Ref<GameObject> settingsButton;
  Ref<GameObject> progressPanel;
  Ref<GameObject> completePanel;
  Ref<GameObject> settingsPanel;
  Ref<GameObject> scoreText;
  Ref<GameObject> highscoreText;
  Ref<GameObject> crownImage;
  Ref<GameObject> highscoreNumber;  // with a Text
  Ref<GameObject> rateUsPanel;
  Ref<Text> soundText, musicText, vibrateText, toggleText, motionText, ghostText;
  Ref<Text> speedText;  // the game speed's button: "100 %", "85 %" or "70 %"
  Ref<Text> completeText;
  // Switch knobs: +x on, -x off.
  Ref<GameObject> soundCircle, musicCircle, vibrateCircle, toggleCircle, motionCircle, ghostCircle;
  Ref<ControllerScript> controller;
  Ref<UIScript> ui;
  AudioClipPtr clickSound;
  Ref<GameObject> holdParticle;  // with a ParticleSystem
  Ref<RawImage> backgroundImg;
  std::vector<Color> backgroundGradient;  // pairs (top, bottom), one per level mod 7
  Ref<Text> currentLevelText, nextLevelText;
  Ref<GameObject> dailyButton;       // slides with the start button
  Ref<Text> dailyText;               // today's best and the streak
  Ref<GameObject> shareButton;       // shown once today's course has been played
  Ref<GameObject> collectionButton;  // slides with the settings button
  Ref<CollectionScript> collection;
  Ref<Text> languageText;  // the language button: the language named in itself

  // --- Remembered at the first frame ---------------------------------------------------------
  Vec3 startButtonPos{0.f}, levelTextPos{0.f}, settingsButtonPos{0.f}, dailyButtonPos{0.f};
  Vec3 collectionButtonPos{0.f};
  Vec3 scoreTextPos{0.f}, highscoreTextPos{0.f}, settingsPanelPos{0.f};
  Vec3 progressPanelScale{1.f};

  // --- State ---------------------------------------------------------------------------------
  bool inSettings = false;  // the run controller ignores presses while true
  // From opening the settings panel until its close button (inSettings lasts 0.21 s longer).
  bool settingsOpen() const { return settingsOpen_; }
  bool enterInGame = false;
  TaskHandle progressCor, lightTask;
  TaskHandle settingsPanelTask, soundKnobTask, musicKnobTask, vibrateKnobTask, toggleKnobTask, motionKnobTask,
      ghostKnobTask;
  // The knobs' authored distance from the switch's centre.
  float soundKnobX = 0, musicKnobX = 0, vibrateKnobX = 0, toggleKnobX = 0, motionKnobX = 0, ghostKnobX = 0;
  int menuShows = 0;      // times the menu has been shown
  int hiddenAtShow = -1;  // menuShows when the menu was last hidden
  double lastFlashTime = -1e9;
  static constexpr double kMinFlashInterval = 1.0 / 3.0;
  Ref<AudioSource> audio;
  std::shared_ptr<Texture> backgroundTexture;

  void Awake() override;
  void Start() override;

  // Called by the screens and the run controller.
  void ShowMenuUI();
  void HideScore();
  void ShowScore();
  void SetColor(float bright) override;
  void MakeLighting() override;
  bool settingsShown() const override { return inSettings; }
  // From opening the collection until its close button.
  bool collectionOpen() const;
  void MoveHighscoreItems();

  // Bound to presses in the scene.
  void EnterSwipeAreaDown();
  void OpenSettingsButton();
  void CloseSettingsButton();
  void ChangeSoundButton();
  // The "MusicLoop" preference: the music loop alone (SOUND silences it too).
  void ChangeMusicButton();
  void ChangeVibrateButton();
  void ChangeToggleButton();
  // The "ReducedMotion" preference: softer shake, flashes and background brightening.
  void ChangeMotionButton();
  void ChangeSpeedButton();
  // The "Ghost" preference: the best run of the level drawn beside the knife, on its own course.
  void ChangeGhostButton();
  // Steps through the languages; the choice is stored ("Language").
  void ChangeLanguageButton();
  void DailyButton();       // plays today's daily course
  void ShareDailyButton();  // copies "sugarblade daily <date>: <best>, <n>-day streak"
  // The collection takes the menu's place as the settings panel does (inSettings holds the play area).
  void OpenCollectionButton();
  void CloseCollectionButton();

  // Delayed steps.
  void HideMenuUI();
  void DisableMenuUI();
  void DailyInPlace();
  void DisableParticle();
  void HideCompletePanel();
  void DisableCompletePanel();
  void DisableSettings();
  void LightTimer();

 private:
  void Slide(const Ref<GameObject>& item, Vec3 to, float time);
  void ParkItems();
  void PlayClick(float volume);
  bool CanStartRun() const;
  void StartRunFromMenu(int level);
  void StartDailyFromMenu();
  void HideForRun();
  void PlayHoldHint();
  void ShowDaily();
  // The daily button (and its share button) catch taps only where they rest: on its way in it
  // crosses the play area, where a tap at the menu's first moment starts the level.
  void SetDailyTappable(bool tappable);
  void ShowCompletePanel();
  void OfferRateUs();
  // Puts a switch's knob on its side at once and labels it.
  // A switch's knob at (or sliding to) its on or off place, `task` its one motion.
  void ShowSwitch(const Ref<GameObject>& knob, TaskHandle& task, float x, const Ref<Text>& label, bool on);
  void SlideSwitch(const Ref<GameObject>& knob, TaskHandle& task, float x, const Ref<Text>& label, bool on);
  void FlipSwitch(const char* key, const Ref<GameObject>& knob, TaskHandle& task, float x, const Ref<Text>& label);
  void ShowSpeed();
  void ShowLanguage();
  CanvasGroup* SettingsFade();

  bool warnedGradient_ = false;
  bool warnedRateUs_ = false;
  bool settingsOpen_ = false;
};

}  // namespace sb
