#pragma once
// The run controller: places the knife, starts, pauses, clears and ends runs, turns presses into
// blade movement, counts cuts and score, and has its course builder extend the course ahead of the
// knife. One per scene; the course's components reach it as their CourseRun, the screens over it
// hear from it through RunScreens and RunMenu.
//
// Its operations live in three source files by concern: ControllerScript.cpp (life cycle, level
// settings, blade), ControllerCutting.cpp (cuts, score, feedback) and ControllerEnds.cpp (walls,
// crash and finish); the course itself is course/CourseBuilder.
#include <string>
#include <vector>

#include "course/CourseBuilder.h"
#include "course/CourseParts.h"
#include "course/CourseRun.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "state/Level.h"

namespace sb {

class AudioSource;
class CameraScript;
class GhostScript;
class KnifeMovementScript;
class RectTransform;
class RunMenu;
class RunScreens;
class Text;

class ControllerScript : public CourseRun, public CourseParts {
  SB_COMPONENT(ControllerScript)
 public:
  static ControllerScript* Instance();
  static void Reflect(ClassBuilder<ControllerScript>& c);

  // --- Authored references (and the course parts, CourseParts) -------------------------------
  Ref<GameObject> knifeTemplate;
  Ref<GameObject> finishTemplate;
  Ref<GameObject> creatorTemplate;
  Ref<GameObject> discoverObject;
  std::vector<Color> FinishColorHandler;
  Ref<RunMenu> menu;
  Ref<RunScreens> ui;
  Ref<CameraScript> camera;
  Ref<RectTransform> progressRect;
  std::vector<AudioClipPtr> plops;
  AudioClipPtr nojnaSound, flyingKnifeSound, brickWallSound, woodWallSound, rockWallSound, fallingSound;
  Ref<GameObject> breakeParticle, breakeParticle2, finishParticle, finishParticle2;
  Ref<GameObject> openParticle, openParticle2, clearParticle1, clearParticle2;
  Ref<Text> scoreText;

  // --- State -----------------------------------------------------------------------------------
  CourseBuilder course;  // the course ahead of the knife: its list, marker and ground
  Level l;
  float lengthOfLevel = 0;
  float currentLength = 0;
  bool isGame = false;
  bool isFinish = false;
  bool isReadyToCallVibro = true;
  Ref<KnifeMovementScript> knifeScript;
  Ref<GameObject> knife;
  Ref<GameObject> knifeChild;
  Ref<GameObject> finish;
  TaskHandle knifeMovementTask, knifeRotationTask;
  TaskHandle knifeFinishPosCor, knifeFinishRotCor;
  Ref<AudioSource> audio;
  int currentScore = 0;
  TaskHandle scoreTextTask;
  bool startToCut = false;
  float brightHolder = 0;
  int sparksCount = 1;
  bool oneHitLeft = false;  // the free wall touch is used up: the next one wrecks the knife
  bool isVibrate = false, isMusic = false;
  TaskHandle discoverObjectTask;  // the reward's grow or shrink
  // How levels ended, for reports (--stats, bots): counts and the last end.
  struct LevelEnd {
    const char* how = "";  // "crash" or "finish"
    int level = 0;
    float seconds = 0;  // game time from the level's start
    int score = 0;
  };
  LevelEnd lastEnd;
  int crashes = 0, finishes = 0;
  float levelStartTime = 0;
  bool isCrashed = false;     // the crash sequence has run for this knife
  bool bladeLowered = false;  // where the last press or release sent the blade
  // The run under way plays the daily course of `dailyDay`: its end records the daily result and
  // leaves "Level", "Multiplier", the unlocks and the high score alone.
  bool isDaily = false;
  int32_t dailyDay = 0;
  int scoreBeforeDaily = 0;  // the normal game's running score, given back when the daily run is over
  // With the "Ghost" switch on, a level is built from a seed of its own, kept with its best run so
  // the course is the same when the level is played again; the ghost shows that best run.
  Ref<GhostScript> ghost;
  uint64_t levelSeed = 0;   // 0: the level went on from the menu's course (the ghost is off)
  int levelMultiplier = 0;  // the win streak its settings were computed at
  int levelStartScore = 0;  // the running score when the level started

  // --- Life cycle (ControllerScript.cpp) -------------------------------------------------------
  void Awake() override;
  void Start() override;
  void StartGameForMenu();
  // The same at launch, when the first drawn frame must already show the menu scene.
  void StartGameForMenuAtLaunch();
  void StartLevel();
  // The daily course of `day`: the menu's course is cleared and built again from the day's seed,
  // with the settings of kDailyLevel at no win streak and with every sweet, and the level starts.
  void StartDailyLevel(int32_t day);
  void ClearLevel();
  void PauseGame();
  void UnpauseGame();
  // Back to the usual time scale: a level played slower has ended or been left.
  void RestoreUsualPace();
  Vec3 GetKnifePos() const;
  float GetKnifeSpeed() const override;
  void SetSettingsOfLevel(int level);
  // Blade control: bound to the play area's press and release; held, or flipped by each press
  // when the "TapToggle" preference is 1.
  void MouseDown();
  void MouseUp();

  // --- Cutting and feedback (ControllerCutting.cpp) ------------------------------------------
  void CutChocoSlice(int i) override;
  void FirstCut() override;
  void MidCut() override;
  void MissCut() override;
  void FinalCut(bool isClear) override;
  void CallVibroSound(const std::string& name, int trackNum) override;
  void PlayPlops();
  void ClearCurrentScore();
  // Scheduled by name after a cut or a marker.
  void ScoreTextChange();
  void ReturnPitch();
  void EnableVibro();
  void PlayFalling();

  // --- Crash and finish (ControllerEnds.cpp) --------------------------------------------------
  void MakeSparks(int wallType) override;
  void BreakePlayer(int wallType);
  // Shows or clears the damaged knife after the free wall touch (set by the first touch, cleared
  // by the next level's settings, a crash and a cleared level).
  void ShowOneHitLeft(bool on);
  void GoToFinish() override;
  void PlayOpenParticle();
  // Shows the knife model of that index on the knife in play (the others hidden): a knife chosen
  // in the collection replaces the one flying behind the menu at once.
  void ShowKnifeModel(int model);
  void HideDiscoverObject();
  // Scheduled by name during the crash and finish sequences.
  void DestroyKnife();
  void DisableBreakeParticle();
  void KnifeGoesInBag();
  void KnifeAnimationDelay();
  void DisableFinishParticle();
  void DisableOpenParticle();

  // --- The ghost of the best run (ControllerScript.cpp) ----------------------------------------
  // "level-3", or "daily-2027-01-02": the course the best runs are kept by.
  std::string GhostCourse() const;

  // --- Course: the builder's, with what it reads of the run -------------------------------
  void CreateEnemies() override;
  void CreateFirstWall();
  const GameObject* knifeObject() const override { return knife.get(); }
  const CourseParts& parts() const override { return *this; }
  CourseBuilder& builder() override { return course; }

 private:
  void StartMenuRun(bool launch);
  void ApplyLevel(int level, int multiplier, const UnlockFlags& unlocked);
  // The level's name in analytics' progression events: its number, or "daily 2027-01-02".
  std::string ProgressionName() const;
  // Life cycle helpers (ControllerScript.cpp).
  bool PlaceKnife();
  // The menu's course is cleared and the level's built again from its best run's seed, or from a
  // fresh one drawn from the run's random source, kept with the run if it becomes the best.
  void BuildGhostCourse();
  void StartGhost();
  // The level has ended: its run is offered as the best, and the ghost stops recording.
  void OfferGhostRun(int score);
  // Slides and tilts the blade holder towards local depth `depth` and world angles `angles`;
  // false when the menu's settings panel is open and the touch is ignored.
  bool MoveBlade(float depth, Vec3 angles);
  void LowerBlade();
  void RaiseBlade();
  // The progress bar's fill: `currentLength` over `lengthOfLevel` of the recorded full width.
  void ShowProgress();
  void PlaySound(const AudioClipPtr& clip, float volume);

  // Cutting helpers (ControllerCutting.cpp).
  void PlaceFinish();
  void ResetCutFeedback();

  // Crash and finish helpers (ControllerEnds.cpp).
  const AudioClipPtr& WallSound(int wallType) const;
  void RecordEnd(const char* how, int score);
  void ShowReward(GameObject& details);
  void EnsureStarted();
};

}  // namespace sb
