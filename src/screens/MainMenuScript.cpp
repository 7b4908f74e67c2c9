#include "screens/MainMenuScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/Clipboard.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "screens/CollectionScript.h"
#include "screens/RateUsScript.h"
#include "screens/UIScript.h"
#include "state/Daily.h"
#include "state/GameSpeed.h"
#include "state/Guide.h"
#include "state/Motion.h"
#include "state/PlayerState.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {

namespace {

// Hidden places: offsets from the remembered positions, along the canvas's y.
const Vec3 kUp1000{0.f, 1000.f, 0.f};
const Vec3 kDown1000{0.f, -1000.f, 0.f};
const Vec3 kUp2000{0.f, 2000.f, 0.f};
const Vec3 kCompleteHidden{0.f, 4000.f, 0.f};
const Vec3 kZero{0.f};

constexpr float kSettingsFade = 0.2f;  // the settings panel's fade in and out, with reduced motion

constexpr const char* kCompleteMessage = "Congratulations! You've completed all levels! Stay tuned for more to come!";

void SetLocal(const Ref<GameObject>& item, Vec3 position) {
  if (item) item->transform().SetLocalPosition(position);
}

void SetActive(const Ref<GameObject>& item, bool active) {
  if (item) item->SetActive(active);
}

Vec3 LocalPosition(const Ref<GameObject>& item) { return item ? item->transform().localPosition() : Vec3(0.f); }

void SetText(const Ref<GameObject>& item, const std::string& text) {
  if (Text* t = item ? item->GetComponent<Text>() : nullptr) t->text = text;
}

void SetText(const Ref<Text>& t, std::string_view text) {
  if (t) t->text.assign(text);
}

// The knob's x mirrored to the side that shows the switch's state.
// A knob rests at +x when on and -x when off, x its authored distance from the switch's centre.
Vec3 KnobPlace(float x, bool on) { return {on ? x : -x, 0.f, 0.f}; }

float AuthoredX(const Ref<GameObject>& knob) { return knob ? std::abs(knob->transform().localPosition().x) : 0.f; }

// Channel by channel: the colour plus (bright, bright, bright, 1); the texture clamps to 0..1.
Color Brightened(Color c, float bright) { return {c.r + bright, c.g + bright, c.b + bright, c.a + 1.f}; }

}  // namespace

void MainMenuScript::Reflect(ClassBuilder<MainMenuScript>& c) {
  // The first frame calls into the run controller, whose own first frame must have run.
  c.Order(100);
  c.RealTime();  // the menu keeps its pace over a level played slower
  c.Field("startButton", &MainMenuScript::startButton)
      .Field("levelText", &MainMenuScript::levelText)
      .Field("settingsButton", &MainMenuScript::settingsButton)
      .Field("progressPanel", &MainMenuScript::progressPanel)
      .Field("completePanel", &MainMenuScript::completePanel)
      .Field("settingsPanel", &MainMenuScript::settingsPanel)
      .Field("scoreText", &MainMenuScript::scoreText)
      .Field("highscoreText", &MainMenuScript::highscoreText)
      .Field("crownImage", &MainMenuScript::crownImage)
      .Field("highscoreNumber", &MainMenuScript::highscoreNumber)
      .Field("rateUsPanel", &MainMenuScript::rateUsPanel)
      .Field("soundText", &MainMenuScript::soundText)
      .Field("musicText", &MainMenuScript::musicText)
      .Field("vibrateText", &MainMenuScript::vibrateText)
      .Field("toggleText", &MainMenuScript::toggleText)
      .Field("motionText", &MainMenuScript::motionText)
      .Field("ghostText", &MainMenuScript::ghostText)
      .Field("speedText", &MainMenuScript::speedText)
      .Field("completeText", &MainMenuScript::completeText)
      .Field("soundCircle", &MainMenuScript::soundCircle)
      .Field("musicCircle", &MainMenuScript::musicCircle)
      .Field("vibrateCircle", &MainMenuScript::vibrateCircle)
      .Field("toggleCircle", &MainMenuScript::toggleCircle)
      .Field("motionCircle", &MainMenuScript::motionCircle)
      .Field("ghostCircle", &MainMenuScript::ghostCircle)
      .Required("controller", &MainMenuScript::controller)  // the first frame places the knife through it
      .Field("ui", &MainMenuScript::ui)
      .Field("clickSound", &MainMenuScript::clickSound)
      .Field("holdParticle", &MainMenuScript::holdParticle)
      .Field("backgroundImg", &MainMenuScript::backgroundImg)
      .Field("backgroundGradient", &MainMenuScript::backgroundGradient)
      .Field("currentLevelText", &MainMenuScript::currentLevelText)
      .Field("nextLevelText", &MainMenuScript::nextLevelText)
      .Field("dailyButton", &MainMenuScript::dailyButton)
      .Field("dailyText", &MainMenuScript::dailyText)
      .Field("shareButton", &MainMenuScript::shareButton)
      .Field("collectionButton", &MainMenuScript::collectionButton)
      .Field("collection", &MainMenuScript::collection)
      .Field("languageText", &MainMenuScript::languageText);
  c.Method("ShowMenuUI", &MainMenuScript::ShowMenuUI)
      .Method("HideScore", &MainMenuScript::HideScore)
      .Method("ShowScore", &MainMenuScript::ShowScore)
      .Method("MakeLighting", &MainMenuScript::MakeLighting)
      .Method("MoveHighscoreItems", &MainMenuScript::MoveHighscoreItems)
      .Method("EnterSwipeAreaDown", &MainMenuScript::EnterSwipeAreaDown)
      .Method("OpenSettingsButton", &MainMenuScript::OpenSettingsButton)
      .Method("CloseSettingsButton", &MainMenuScript::CloseSettingsButton)
      .Method("ChangeSoundButton", &MainMenuScript::ChangeSoundButton)
      .Method("ChangeMusicButton", &MainMenuScript::ChangeMusicButton)
      .Method("ChangeVibrateButton", &MainMenuScript::ChangeVibrateButton)
      .Method("ChangeToggleButton", &MainMenuScript::ChangeToggleButton)
      .Method("ChangeMotionButton", &MainMenuScript::ChangeMotionButton)
      .Method("ChangeSpeedButton", &MainMenuScript::ChangeSpeedButton)
      .Method("ChangeGhostButton", &MainMenuScript::ChangeGhostButton)
      .Method("ChangeLanguageButton", &MainMenuScript::ChangeLanguageButton)
      .Method("DailyButton", &MainMenuScript::DailyButton)
      .Method("ShareDailyButton", &MainMenuScript::ShareDailyButton)
      .Method("OpenCollectionButton", &MainMenuScript::OpenCollectionButton)
      .Method("CloseCollectionButton", &MainMenuScript::CloseCollectionButton)
      .Method("HideMenuUI", &MainMenuScript::HideMenuUI)
      .Method("DisableMenuUI", &MainMenuScript::DisableMenuUI)
      .Method("DailyInPlace", &MainMenuScript::DailyInPlace)
      .Method("DisableParticle", &MainMenuScript::DisableParticle)
      .Method("HideCompletePanel", &MainMenuScript::HideCompletePanel)
      .Method("DisableCompletePanel", &MainMenuScript::DisableCompletePanel)
      .Method("DisableSettings", &MainMenuScript::DisableSettings)
      .Method("LightTimer", &MainMenuScript::LightTimer);
}

// --- Creation and first frame -----------------------------------------------------------------

void MainMenuScript::Awake() {
  // Before any first frame, so every component reads a filled store.
  WriteFirstLaunchKeys(Prefs());
  WriteRateKeys(Prefs());
  WriteAssistKeys(Prefs());
  WriteGuideKey(Prefs());
  RepairStoredValues(Prefs());
  world().SetTargetFrameRate(35);
}

void MainMenuScript::Start() {
  // The first frame calls into the run controller, whose own first frame has run: this class's
  // later execution order holds for Start too.
  SetColor(0.f);
  startButtonPos = LocalPosition(startButton);
  levelTextPos = LocalPosition(levelText);
  settingsButtonPos = LocalPosition(settingsButton);
  dailyButtonPos = LocalPosition(dailyButton);
  collectionButtonPos = LocalPosition(collectionButton);
  if (progressPanel) progressPanelScale = progressPanel->transform().localScale();
  scoreTextPos = LocalPosition(scoreText);
  highscoreTextPos = LocalPosition(highscoreText);
  ParkItems();
  settingsPanelPos = LocalPosition(settingsPanel);
  soundKnobX = AuthoredX(soundCircle);
  musicKnobX = AuthoredX(musicCircle);
  vibrateKnobX = AuthoredX(vibrateCircle);
  toggleKnobX = AuthoredX(toggleCircle);
  motionKnobX = AuthoredX(motionCircle);
  ghostKnobX = AuthoredX(ghostCircle);
  SetActive(settingsPanel, false);
  audio = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
  SetActive(holdParticle, false);
  controller->SetSettingsOfLevel(Prefs().GetInt("Level"));
  controller->StartGameForMenuAtLaunch();
  Invoke("ShowMenuUI", 0.3f);
}

// Every item at its hidden place at once; the menu slides in 0.3 s later.
void MainMenuScript::ParkItems() {
  SetLocal(startButton, startButtonPos + kDown1000);
  SetLocal(dailyButton, dailyButtonPos + kDown1000);
  SetLocal(levelText, levelTextPos + kUp1000);
  SetLocal(scoreText, scoreTextPos + kUp1000);
  SetLocal(highscoreText, highscoreTextPos + kUp1000);
  SetLocal(settingsButton, settingsButtonPos + kUp1000);
  SetLocal(collectionButton, collectionButtonPos + kUp1000);
  if (progressPanel) progressPanel->transform().SetLocalScale(kZero);
  SetLocal(completePanel, kCompleteHidden);
  SetActive(completePanel, false);
}

// --- Showing and hiding -----------------------------------------------------------------------

void MainMenuScript::Slide(const Ref<GameObject>& item, Vec3 to, float time) {
  if (item) StartTask(LerpFunctions::Move_Routine(item, to, time));
}

void MainMenuScript::ShowMenuUI() {
  enterInGame = false;
  ++menuShows;
  SetActive(startButton, true);
  SetActive(dailyButton, true);
  SetActive(levelText, true);
  SetActive(settingsButton, true);
  SetActive(collectionButton, true);
  StopTask(progressCor);
  progressCor = StartTask(LerpFunctions::scaleByTime(progressPanel, kZero, 0.1f, 0.01f));
  Slide(startButton, startButtonPos, 0.7f);
  SetDailyTappable(false);
  Slide(dailyButton, dailyButtonPos, 0.7f);
  Invoke("DailyInPlace", 0.7f);
  ShowDaily();
  SetText(levelText, Tr(world(), "LEVEL {0}", {std::to_string(Prefs().GetInt("Level"))}));
  Slide(levelText, levelTextPos, 0.7f);
  Slide(settingsButton, settingsButtonPos, 0.7f);
  Slide(collectionButton, collectionButtonPos, 0.7f);
  Slide(scoreText, scoreTextPos, 0.7f);
  Slide(highscoreText, highscoreTextPos, 0.7f);
  MoveHighscoreItems();
  if (ui) ui->EnablePlayingZone();
  OfferRateUs();
}

// Every display of the menu counts down to the rate-us dialog.
void MainMenuScript::OfferRateUs() {
  PrefStore& prefs = Prefs();
  int left = prefs.GetInt("RateCounter") - 1;
  prefs.SetInt("RateCounter", left);
  if (left > 0 || prefs.GetInt("RateDone") != 0) return;
  RateUsScript* rateUs = RateUsScript::Instance();
  // A dialog that cannot be closed would hold the menu for good: the menu stays live instead.
  if (!rateUs || !rateUs->CanBeAnswered()) {
    if (!warnedRateUs_)
      log::Warn("menu: the rate-us dialog is not offered: {}",
                rateUs ? "its Rate and Later buttons are not bound to it" : "no RateUsScript in the scene");
    warnedRateUs_ = true;
    return;
  }
  SetActive(rateUsPanel, true);
  rateUs->Init();
  // The dialog is modal: Space and a gamepad's A, which press the play area, must not reach the
  // knife under it. The dialog gives the play area back when it closes.
  if (ui) ui->DisablePlayingZone();
}

void MainMenuScript::HideMenuUI() {
  Slide(startButton, startButtonPos + kDown1000, 0.5f);
  SetDailyTappable(false);
  Slide(dailyButton, dailyButtonPos + kDown1000, 0.5f);
  Slide(levelText, levelTextPos + kUp1000, 0.5f);
  Slide(settingsButton, settingsButtonPos + kUp1000, 0.5f);
  Slide(collectionButton, collectionButtonPos + kUp1000, 0.5f);
  hiddenAtShow = menuShows;
  Invoke("DisableMenuUI", 0.6f);
}

void MainMenuScript::DisableMenuUI() {
  // Shown again since it was hidden (settings closed quickly): the items stay.
  if (hiddenAtShow != menuShows) return;
  SetActive(startButton, false);
  SetActive(dailyButton, false);
  SetActive(levelText, false);
  SetActive(settingsButton, false);
  SetActive(collectionButton, false);
}

void MainMenuScript::HideScore() {
  Slide(scoreText, scoreTextPos + kUp1000, 0.7f);
  Slide(highscoreText, highscoreTextPos + kUp1000, 0.7f);
  MoveHighscoreItems();
}

void MainMenuScript::ShowScore() {
  Slide(scoreText, scoreTextPos, 0.7f);
  Slide(highscoreText, highscoreTextPos, 0.7f);
  MoveHighscoreItems();
}

// The crown stands left of the number; both shift left as the number grows by a digit.
void MainMenuScript::MoveHighscoreItems() {
  int highscore = Prefs().GetInt("Highscore");
  if (highscore <= 0) {
    SetActive(crownImage, false);
    SetActive(highscoreNumber, false);
    return;
  }
  std::string digits = std::to_string(highscore);
  SetText(highscoreNumber, digits);
  float n = float(digits.size());
  SetActive(crownImage, true);
  SetActive(highscoreNumber, true);
  SetLocal(crownImage, {n * -21.73f - 11.03f, 0.f, 0.f});
  SetLocal(highscoreNumber, {n * -3.67f + 47.63f, 0.f, 0.f});
}

// --- Starting a run ---------------------------------------------------------------------------

bool MainMenuScript::CanStartRun() const {
  if (enterInGame || inSettings) return false;
  // Not before the menu is first shown, nor while the course is being rebuilt behind it.
  if (menuShows == 0 || (ui && ui->rebuildPending())) return false;
  // The rate-us dialog is modal: a tap while it slides in (or Space, which presses the play area
  // itself) must not start a run under it.
  RateUsScript* rateUs = RateUsScript::Instance();
  return !(rateUs && rateUs->isOpen());
}

void MainMenuScript::EnterSwipeAreaDown() {
  if (!CanStartRun()) return;
  // --daily: the play area starts the daily course too, so a bot or a script plays it.
  if (DailyOnly(world())) return DailyButton();
  enterInGame = true;
  PrefStore& prefs = Prefs();
  int level = prefs.GetInt("Level");
  if (level <= prefs.GetInt("LevelsCount"))
    StartRunFromMenu(level);
  else if (completePanel && !completePanel->activeSelf())
    ShowCompletePanel();
  if (prefs.GetInt("Music") == 1) PlayClick(1.f);
}

void MainMenuScript::StartRunFromMenu(int level) {
  HideForRun();
  SetText(currentLevelText, std::to_string(level));
  SetText(nextLevelText, std::to_string(level + 1));
  controller->SetSettingsOfLevel(level);
  controller->StartLevel();
  PlayHoldHint();  // at the level's knife: with the ghost on, a new one on a course built afresh
}

void MainMenuScript::DailyButton() {
  if (!CanStartRun()) return;
  enterInGame = true;
  StartDailyFromMenu();
  if (Prefs().GetInt("Music") == 1) PlayClick(1.f);
}

// Today's course, at the daily level whatever the player's own.
void MainMenuScript::StartDailyFromMenu() {
  const int32_t today = DailyToday(world());
  log::Info("menu: the daily course of {}", FormatDailyDate(today));
  HideForRun();
  SetText(currentLevelText, "D");
  SetText(nextLevelText, "");
  controller->StartDailyLevel(today);
  PlayHoldHint();
}

// The menu gives way to the run: the progress bar comes in.
void MainMenuScript::HideForRun() {
  HideMenuUI();
  StopTask(progressCor);
  progressCor = StartTask(LerpFunctions::scaleByTime(progressPanel, progressPanelScale, 0.1f, 0.01f));
  Slide(highscoreText, highscoreTextPos + kUp1000, 0.7f);
}

// The hold hint plays at the knife.
void MainMenuScript::PlayHoldHint() {
  if (holdParticle) {
    holdParticle->SetActive(true);
    Vec3 knife = controller->GetKnifePos();
    holdParticle->transform().SetPosition({0.f, knife.y - 5.f, 10.f});
    if (auto* effect = holdParticle->GetComponent<ParticleSystem>()) effect->Play();
    Invoke("DisableParticle", 3.f);
  }
}

// At the end of a slide in; a menu hidden again meanwhile leaves the button off its place.
void MainMenuScript::DailyInPlace() {
  if (dailyButton) SetDailyTappable(Distance(LocalPosition(dailyButton), dailyButtonPos) < 1.f);
}

void MainMenuScript::SetDailyTappable(bool tappable) {
  if (!dailyButton) return;
  CanvasGroup* group = dailyButton->GetComponent<CanvasGroup>();
  if (!group) group = &dailyButton->AddComponent<CanvasGroup>();
  group->blocksRaycasts = tappable;
}

void MainMenuScript::ShowDaily() {
  PrefStore& prefs = Prefs();
  const int32_t today = DailyToday(world());
  SetText(dailyText, Tr(world(), "TODAY'S BEST {0}   STREAK {1}",
                        {std::to_string(DailyBestOn(prefs, today)), std::to_string(DailyStreakOn(prefs, today))}));
  SetActive(shareButton, prefs.GetInt("DailyDay") == today);
}

void MainMenuScript::ShareDailyButton() {
  PrefStore& prefs = Prefs();
  const int32_t today = DailyToday(world());
  if (prefs.GetInt("DailyDay") != today) return;  // nothing played today to share
  if (prefs.GetInt("Music") == 1) PlayClick(0.5f);
  std::string line = Tr(
      world(), "sugarblade daily {0}: {1}, {2}-day streak",
      {FormatDailyDate(today), std::to_string(DailyBestOn(prefs, today)), std::to_string(DailyStreakOn(prefs, today))});
  Clipboard* clipboard = world().Get<Clipboard>();
  if (clipboard && clipboard->SetText(line))
    SetText(dailyText, "COPIED TO THE CLIPBOARD");
  else if (!clipboard)
    log::Warn("menu: no clipboard service; \"{}\" is not copied", line);
}

void MainMenuScript::DisableParticle() {
  if (!holdParticle) return;
  if (auto* effect = holdParticle->GetComponent<ParticleSystem>()) effect->Stop();
  holdParticle->SetActive(false);
}

void MainMenuScript::ShowCompletePanel() {
  completePanel->SetActive(true);
  Slide(completePanel, kZero, 1.f);
  SetText(completeText, kCompleteMessage);
  Invoke("HideCompletePanel", 6.f);
}

void MainMenuScript::HideCompletePanel() {
  Slide(completePanel, kCompleteHidden, 1.f);
  Invoke("DisableCompletePanel", 2.2f);
}

void MainMenuScript::DisableCompletePanel() {
  inSettings = false;
  SetActive(completePanel, false);
  // The panel has gone and nothing else shows the menu again: the play area and the settings
  // button answer from here on.
  enterInGame = false;
}

void MainMenuScript::PlayClick(float volume) {
  if (audio)
    audio->PlayOneShot(clickSound, volume);
  else
    log::Warn("menu: no AudioSource on {}; the click is not played", gameObject().Path());
}

// --- Settings ---------------------------------------------------------------------------------

void MainMenuScript::OpenSettingsButton() {
  // A start tap has been taken: the settings would cover the run.
  if (inSettings || enterInGame) return;
  HideMenuUI();
  inSettings = true;
  settingsOpen_ = true;
  if (settingsPanel) {
    settingsPanel->SetActive(true);
    StopTask(settingsPanelTask);
    if (CanvasGroup* group = SettingsFade()) {
      // Reduced motion: the panel fades in where it stands.
      settingsPanel->transform().SetLocalPosition(settingsPanelPos);
      group->alpha = 0.f;
      settingsPanelTask = StartTask(LerpFunctions::fadeGroup(group->ref<CanvasGroup>(), 1.f, kSettingsFade));
    } else {
      settingsPanel->transform().SetLocalPosition(settingsPanelPos + kUp2000);
      settingsPanelTask = StartTask(LerpFunctions::Move_Routine(settingsPanel, settingsPanelPos, 0.5f));
    }
  }
  ShowSwitch(soundCircle, soundKnobTask, soundKnobX, soundText, IsOn("Music"));
  ShowSwitch(musicCircle, musicKnobTask, musicKnobX, musicText, IsOn("MusicLoop"));
  ShowSwitch(vibrateCircle, vibrateKnobTask, vibrateKnobX, vibrateText, IsOn("Vibrate"));
  ShowSwitch(toggleCircle, toggleKnobTask, toggleKnobX, toggleText, IsOn("TapToggle"));
  ShowSwitch(motionCircle, motionKnobTask, motionKnobX, motionText, IsOn("ReducedMotion"));
  ShowSpeed();
  ShowSwitch(ghostCircle, ghostKnobTask, ghostKnobX, ghostText, IsOn("Ghost"));
  ShowLanguage();
}

bool MainMenuScript::collectionOpen() const { return collection && collection->isOpen(); }

void MainMenuScript::OpenCollectionButton() {
  if (inSettings || enterInGame || !collection) return;
  HideMenuUI();
  inSettings = true;
  collection->Open();
}

void MainMenuScript::CloseCollectionButton() {
  if (!collectionOpen()) return;
  collection->Close();
  ShowMenuUI();
  Invoke("DisableSettings", 0.21f);
}

void MainMenuScript::CloseSettingsButton() {
  settingsOpen_ = false;
  ShowMenuUI();
  // Closing replaces the opening slide or fade, however far it has come.
  StopTask(settingsPanelTask);
  if (CanvasGroup* group = SettingsFade())
    settingsPanelTask = StartTask(LerpFunctions::fadeGroup(group->ref<CanvasGroup>(), 0.f, kSettingsFade));
  else if (settingsPanel)
    settingsPanelTask = StartTask(LerpFunctions::Move_Routine(settingsPanel, settingsPanelPos + kUp2000, 0.2f));
  Invoke("DisableSettings", 0.21f);
}

void MainMenuScript::DisableSettings() {
  inSettings = false;
  StopTask(settingsPanelTask);
  SetLocal(settingsPanel, settingsPanelPos + kUp2000);
  // Parked whole: the next opening may slide it in.
  if (CanvasGroup* group = settingsPanel ? settingsPanel->GetComponent<CanvasGroup>() : nullptr) group->alpha = 1.f;
}

// The settings panel's group when reduced motion asks for fades instead of slides.
CanvasGroup* MainMenuScript::SettingsFade() {
  if (!settingsPanel || !ReducedMotion(world())) return nullptr;
  return settingsPanel->GetComponent<CanvasGroup>();
}

void MainMenuScript::ShowSwitch(const Ref<GameObject>& knob, TaskHandle& task, float x, const Ref<Text>& label,
                                bool on) {
  StopTask(task);
  if (knob) knob->transform().SetLocalPosition(KnobPlace(x, on));
  if (!label) return;
  label->text = on ? "ON" : "OFF";
  label->alignment = on ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
}

void MainMenuScript::SlideSwitch(const Ref<GameObject>& knob, TaskHandle& task, float x, const Ref<Text>& label,
                                 bool on) {
  // A second tap mid-slide replaces the first slide; the travel is always the authored one.
  StopTask(task);
  if (knob) task = StartTask(LerpFunctions::Move_Routine(knob, KnobPlace(x, on), 0.3f));
  if (!label) return;
  label->text = on ? "ON" : "OFF";
  label->alignment = on ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
}

void MainMenuScript::ChangeSoundButton() {
  PrefStore& prefs = Prefs();
  bool turnOn = prefs.GetInt("Music") != 1;
  prefs.SetInt("Music", turnOn ? 1 : 0);
  SlideSwitch(soundCircle, soundKnobTask, soundKnobX, soundText, turnOn);
  // Only switching sound on is heard.
  if (turnOn) PlayClick(0.5f);
}

// A switch other than SOUND: clicks when sound is on, flips its stored flag and slides its knob.
void MainMenuScript::FlipSwitch(const char* key, const Ref<GameObject>& knob, TaskHandle& task, float x,
                                const Ref<Text>& label) {
  PrefStore& prefs = Prefs();
  bool turnOn = prefs.GetInt(key) != 1;
  if (prefs.GetInt("Music") == 1) PlayClick(0.5f);
  prefs.SetInt(key, turnOn ? 1 : 0);
  SlideSwitch(knob, task, x, label, turnOn);
}

void MainMenuScript::ChangeMusicButton() { FlipSwitch("MusicLoop", musicCircle, musicKnobTask, musicKnobX, musicText); }

void MainMenuScript::ChangeVibrateButton() {
  FlipSwitch("Vibrate", vibrateCircle, vibrateKnobTask, vibrateKnobX, vibrateText);
}

void MainMenuScript::ChangeToggleButton() {
  FlipSwitch("TapToggle", toggleCircle, toggleKnobTask, toggleKnobX, toggleText);
}

void MainMenuScript::ChangeMotionButton() {
  FlipSwitch("ReducedMotion", motionCircle, motionKnobTask, motionKnobX, motionText);
}

// Each tap steps to the next speed: 100 %, 85 %, 70 %, then 100 % again.
void MainMenuScript::ChangeSpeedButton() {
  PrefStore& prefs = Prefs();
  if (prefs.GetInt("Music") == 1) PlayClick(0.5f);
  prefs.SetInt("GameSpeed", NextGameSpeed(StoredGameSpeed(prefs)));
  ShowSpeed();
}

// The ghost of the best run, and the level's course kept with it (run/GhostRuns.h).
void MainMenuScript::ChangeGhostButton() { FlipSwitch("Ghost", ghostCircle, ghostKnobTask, ghostKnobX, ghostText); }

void MainMenuScript::ShowSpeed() {
  SetText(speedText, Tr(world(), "{0} %", {std::to_string(StoredGameSpeed(Prefs()))}));
}

// Each tap steps to the next language, stored by its number; the texts set from here are worded again.
void MainMenuScript::ChangeLanguageButton() {
  PrefStore& prefs = Prefs();
  if (prefs.GetInt("Music") == 1) PlayClick(0.5f);
  const std::vector<Language>& all = Languages();
  const Language& current = Catalog::Of(world()).language();
  auto at = std::find_if(all.begin(), all.end(), [&](const Language& l) { return &l == &current; });
  const Language& next = (at == all.end() || at + 1 == all.end()) ? all.front() : *(at + 1);
  prefs.SetInt("Language", next.number);
  log::Info("menu: texts in {} from now on", next.code);
  UseLanguage(world(), next);
  ShowLanguage();
  ShowSpeed();
}

void MainMenuScript::ShowLanguage() { SetText(languageText, Catalog::Of(world()).language().name); }

// --- Background -------------------------------------------------------------------------------

// A 1 x 2 texture, bilinear and clamped, stretched over the screen: a vertical blend from the
// bottom colour (row 0) to the top one. It runs after every good cut, so it only rewrites the two
// pixels of the one texture made at the first call.
void MainMenuScript::SetColor(float bright) {
  std::size_t pairs = backgroundGradient.size() / 2;
  if (pairs == 0) {
    if (!warnedGradient_) log::Warn("menu: backgroundGradient needs at least 2 colours; the background stays plain");
    warnedGradient_ = true;
    return;
  }
  if (pairs < 7 && !warnedGradient_) {
    log::Warn("menu: backgroundGradient holds {} colours, 14 expected; levels reuse the pairs there are",
              backgroundGradient.size());
    warnedGradient_ = true;
  }
  if (ReducedMotion(world())) bright *= 0.3f;
  int level = Prefs().GetInt("Level");
  std::size_t k = std::size_t(((level % 7) + 7) % 7) % pairs;
  if (!backgroundTexture) backgroundTexture = Texture::Create({1, 2, TextureFilter::Bilinear, TextureWrap::Clamp});
  backgroundTexture->SetPixel(0, 0, Brightened(backgroundGradient[2 * k + 1], bright));
  backgroundTexture->SetPixel(0, 1, Brightened(backgroundGradient[2 * k], bright));
  if (backgroundImg && backgroundImg->texture != backgroundTexture) backgroundImg->texture = backgroundTexture;
}

// The background dips and comes back after a good cut. However fast the cuts come, it flashes at
// most three times a second (the photosensitivity limit); reduced motion makes the dip shallow.
void MainMenuScript::MakeLighting() {
  if (world().timeAsDouble() - lastFlashTime >= kMinFlashInterval) {
    lastFlashTime = world().timeAsDouble();
    StopTask(lightTask);
    float dipTo = ReducedMotion(world()) ? 0.75f : 0.1f;
    lightTask = StartTask(LerpFunctions::alphaToZeroRaw(backgroundImg, 0.1f, dipTo));
    Invoke("LightTimer", 0.14f);
  }
  controller->PlayPlops();
}

void MainMenuScript::LightTimer() {
  StopTask(lightTask);
  lightTask = StartTask(LerpFunctions::alphaToOneRaw(backgroundImg, 0.1f));
}

}  // namespace sb
