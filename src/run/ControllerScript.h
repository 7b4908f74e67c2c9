#pragma once
// The run controller: places the knife, starts, pauses, clears and ends runs, turns presses into
// blade movement, counts cuts and score, and builds the course ahead of the knife. One per scene,
// reached by the course's components through Instance().
//
// Its operations live in several source files by concern: ControllerScript.cpp (life cycle,
// level settings, blade), ControllerCutting.cpp (cuts, score, feedback), ControllerEnds.cpp (walls,
// crash and finish) and, in src/course, ControllerCourse.cpp (generator and segment builders).
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/PropertyBlock.h"
#include "state/Level.h"

namespace sb {

class AudioSource;
class CameraScript;
class KnifeMovementScript;
class MainMenuScript;
class MeshRenderer;
class RectTransform;
class Text;
class UIScript;

class ControllerScript : public Component {
  SB_COMPONENT(ControllerScript)
 public:
  static ControllerScript* Instance();
  static void Reflect(ClassBuilder<ControllerScript>& c);

  // --- Authored references -------------------------------------------------------------------
  Ref<GameObject> vibroObject;
  Ref<GameObject> knifeTemplate;
  Ref<GameObject> finishTemplate;
  Ref<GameObject> oreoTemplate, lollipopTemplate, waffleTemplate, chupaTemplate, kinderTemplate;
  Ref<GameObject> marmeladPlatformTemplate, wallTemplate, cutterTemplate, chocoSliceObject, nutTemplate;
  Ref<GameObject> chupaParticleTemplate, kinderParticleTemplate, nutPart;
  Ref<GameObject> creatorTemplate;
  Ref<GameObject> groundContainer;
  Ref<GameObject> discoverObject;
  std::vector<Color> ChocoColorsHandler, ChupaColorsHandler, MarmColorsHandler, nutColor;
  std::vector<Color> FinishColorHandler;
  Color raisinColor;
  Ref<MainMenuScript> menu;
  Ref<UIScript> ui;
  Ref<CameraScript> camera;
  Ref<RectTransform> progressRect;
  std::vector<AudioClipPtr> chocoCutSounds, chupaCutSounds, waffleCutSounds, marmCutSounds, kinderCutSounds;
  std::vector<AudioClipPtr> plops;
  AudioClipPtr nojnaSound, flyingKnifeSound, brickWallSound, woodWallSound, rockWallSound, fallingSound;
  Ref<GameObject> breakeParticle, breakeParticle2, finishParticle, finishParticle2;
  Ref<GameObject> openParticle, openParticle2, clearParticle1, clearParticle2;
  Ref<Text> scoreText;

  // --- State -----------------------------------------------------------------------------------
  std::vector<Ref<GameObject>> objectList;
  Ref<GameObject> creator;
  Level l;
  float lengthOfLevel = 0;
  float currentLength = 0;
  float wallBwChance = 0;
  bool isGame = false;
  bool isFinish = false;
  bool isWallSpawned = false;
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
  PropertyBlock _propBlock;
  float groundTopY = -100;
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

  // --- Life cycle (ControllerScript.cpp) -------------------------------------------------------
  void Awake() override;
  void Start() override;
  void StartGameForMenu();
  // The same at launch, when the first drawn frame must already show the menu scene.
  void StartGameForMenuAtLaunch();
  void StartLevel();
  void ClearLevel();
  void PauseGame();
  void UnpauseGame();
  // Back to the usual time scale: a level played slower has ended or been left.
  void RestoreUsualPace();
  Vec3 GetKnifePos() const;
  float GetKnifeSpeed() const;
  void SetSettingsOfLevel(int level);
  // Blade control: bound to the play area's press and release; held, or flipped by each press
  // when the "TapToggle" preference is 1.
  void MouseDown();
  void MouseUp();

  // --- Cutting and feedback (ControllerCutting.cpp) ------------------------------------------
  void CutChocoSlice(int i);
  void FirstCut();
  void MidCut();
  void MissCut();
  void FinalCut(bool isClear);
  void CallVibroSound(const std::string& name, int trackNum);
  void PlayPlops();
  void ClearCurrentScore();
  // Scheduled by name after a cut or a marker.
  void ScoreTextChange();
  void ReturnPitch();
  void EnableVibro();
  void PlayFalling();

  // --- Crash and finish (ControllerEnds.cpp) --------------------------------------------------
  void MakeSparks(int wallType);
  void BreakePlayer(int wallType);
  void GoToFinish();
  void PlayOpenParticle();
  void HideDiscoverObject();
  // Scheduled by name during the crash and finish sequences.
  void DestroyKnife();
  void DisableBreakeParticle();
  void KnifeGoesInBag();
  void KnifeAnimationDelay();
  void DisableFinishParticle();
  void DisableOpenParticle();

  // --- Course (src/course/ControllerCourse.cpp) -------------------------------------------
  void CreateEnemies();
  void CreateFirstWall();

 private:
  void StartMenuRun(bool launch);
  // Life cycle helpers (ControllerScript.cpp).
  bool PlaceKnife();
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

  // Course helpers (src/course/ControllerCourse.cpp).
  void CreateChoco(float y);
  void CreateMarmelad(float y);
  void CreateWaffle(float y);
  void CreateKinder(float y);
  void CreateChupa(float y);
  void CreateOreo(float y);
  void CreateLollipop(float y);
  void CreateWall(float y);
  void CreateGround(float y);
  // Reads the renderer's overrides into _propBlock, sets "_Color", writes them back.
  void PaintRenderer(MeshRenderer* renderer, Color c);
  // What can follow the top of the course, in the order of the height table's columns.
  enum class Segment { Wall, Choco, Waffle, Kinder, Chupa, Marmelad, Oreo, Lollipop };
  // The height a new segment of `kind` starts from, measured from the course's last entry;
  // false when that entry's name is not a segment the generator knows.
  static bool NextHeight(const GameObject& last, Segment kind, float& y);
  // Builds `kind` on top of the last entry of objectList, when the height table allows it.
  void BuildOnTop(Segment kind);
  // The five stacks share one pattern; their layouts are in ControllerCourse.cpp.
  struct StackLayout;
  void BuildStack(const StackLayout& layout, float y);
  friend class ControllerCourseTest;
};

}  // namespace sb
