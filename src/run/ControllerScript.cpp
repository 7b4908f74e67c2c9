#include "run/ControllerScript.h"

#include <string>

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CameraScript.h"
#include "run/GhostRuns.h"
#include "run/GhostScript.h"
#include "run/KnifeMovementScript.h"
#include "run/RunScreens.h"
#include "state/Daily.h"
#include "state/GameSpeed.h"
#include "state/PlayerState.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

constexpr std::size_t kCourseRoom = 50;
const Vec3 kRaisedAngles{0, 0, 180};
const Vec3 kLoweredAngles{45, 0, 180};

UnlockFlags ReadUnlocks(PrefStore& prefs) {
  auto on = [&](const char* key) { return prefs.GetInt(key) == 1; };
  return {on("Waffle"), on("Chupa"), on("Kinder"), on("Marmelad"), on("Oreo"), on("Lollipop")};
}

void Deactivate(const Ref<GameObject>& o) {
  if (o) o->SetActive(false);
}

}  // namespace

ControllerScript* ControllerScript::Instance() { return World::Current().FindInstance<ControllerScript>(); }

void ControllerScript::Reflect(ClassBuilder<ControllerScript>& c) {
  using C = ControllerScript;
  // Required: what the course builders copy unchecked (a segment left half built escapes
  // objectList), the knife, and the bag without which a level can never be finished.
  c.Required("vibroObject", &C::vibroObject).Required("knifeTemplate", &C::knifeTemplate);
  c.Required("finishTemplate", &C::finishTemplate).Required("oreoTemplate", &C::oreoTemplate);
  c.Required("lollipopTemplate", &C::lollipopTemplate).Required("waffleTemplate", &C::waffleTemplate);
  c.Required("chupaTemplate", &C::chupaTemplate).Required("kinderTemplate", &C::kinderTemplate);
  c.Required("marmeladPlatformTemplate", &C::marmeladPlatformTemplate).Required("wallTemplate", &C::wallTemplate);
  c.Required("cutterTemplate", &C::cutterTemplate).Required("chocoSliceObject", &C::chocoSliceObject);
  c.Required("nutTemplate", &C::nutTemplate).Field("chupaParticleTemplate", &C::chupaParticleTemplate);
  c.Field("kinderParticleTemplate", &C::kinderParticleTemplate).Field("nutPart", &C::nutPart);
  c.Field("creatorTemplate", &C::creatorTemplate).Field("groundContainer", &C::groundContainer);
  c.Field("discoverObject", &C::discoverObject);
  c.Field("ChocoColorsHandler", &C::ChocoColorsHandler).Field("ChupaColorsHandler", &C::ChupaColorsHandler);
  c.Field("MarmColorsHandler", &C::MarmColorsHandler).Field("nutColor", &C::nutColor);
  c.Field("FinishColorHandler", &C::FinishColorHandler).Field("raisinColor", &C::raisinColor);
  c.Field("menu", &C::menu).Field("ui", &C::ui).Field("camera", &C::camera).Field("progressRect", &C::progressRect);
  c.Field("chocoCutSounds", &C::chocoCutSounds).Field("chupaCutSounds", &C::chupaCutSounds);
  c.Field("waffleCutSounds", &C::waffleCutSounds).Field("marmCutSounds", &C::marmCutSounds);
  c.Field("kinderCutSounds", &C::kinderCutSounds).Field("plops", &C::plops);
  c.Field("nojnaSound", &C::nojnaSound).Field("flyingKnifeSound", &C::flyingKnifeSound);
  c.Field("brickWallSound", &C::brickWallSound).Field("woodWallSound", &C::woodWallSound);
  c.Field("rockWallSound", &C::rockWallSound).Field("fallingSound", &C::fallingSound);
  c.Field("breakeParticle", &C::breakeParticle).Field("breakeParticle2", &C::breakeParticle2);
  c.Field("finishParticle", &C::finishParticle).Field("finishParticle2", &C::finishParticle2);
  c.Field("openParticle", &C::openParticle).Field("openParticle2", &C::openParticle2);
  c.Field("clearParticle1", &C::clearParticle1).Field("clearParticle2", &C::clearParticle2);
  c.Field("scoreText", &C::scoreText);

  // Bound by the play area, called by the screens, or scheduled by name.
  c.Method("MouseDown", &C::MouseDown).Method("MouseUp", &C::MouseUp);
  c.Method("StartGameForMenu", &C::StartGameForMenu).Method("StartLevel", &C::StartLevel);
  c.Method("ClearLevel", &C::ClearLevel).Method("PauseGame", &C::PauseGame).Method("UnpauseGame", &C::UnpauseGame);
  c.Method("CreateEnemies", &C::CreateEnemies).Method("CreateFirstWall", &C::CreateFirstWall);
  c.Method("FirstCut", &C::FirstCut).Method("MidCut", &C::MidCut).Method("MissCut", &C::MissCut);
  c.Method("PlayPlops", &C::PlayPlops).Method("ClearCurrentScore", &C::ClearCurrentScore);
  c.Method("ScoreTextChange", &C::ScoreTextChange).Method("ReturnPitch", &C::ReturnPitch);
  c.Method("EnableVibro", &C::EnableVibro).Method("PlayFalling", &C::PlayFalling);
  c.Method("GoToFinish", &C::GoToFinish).Method("PlayOpenParticle", &C::PlayOpenParticle);
  c.Method("HideDiscoverObject", &C::HideDiscoverObject).Method("DestroyKnife", &C::DestroyKnife);
  c.Method("DisableBreakeParticle", &C::DisableBreakeParticle).Method("KnifeGoesInBag", &C::KnifeGoesInBag);
  c.Method("KnifeAnimationDelay", &C::KnifeAnimationDelay);
  c.Method("DisableFinishParticle", &C::DisableFinishParticle).Method("DisableOpenParticle", &C::DisableOpenParticle);
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame.

void ControllerScript::Awake() {
  course.Bind(world(), *this);
  if (ControllerScript* first = world().FindInstance<ControllerScript>(); first && first != this) {
    log::Warn("Warning: multiple {} ({}) in scene!", gameObject().name(), Class().name);
    return;
  }
  if (world().RegisterInstance(*this)) RegisterAsRun();
}

void ControllerScript::Start() {
  if (Analytics* analytics = world().Get<Analytics>())
    analytics->Initialize();
  else
    log::Warn("run: no analytics service; progression events are dropped");
  audio = gameObject().GetComponent<AudioSource>();
  course.objectList.clear();
  course.objectList.reserve(kCourseRoom);
  isFinish = false;
  // The full bar width is recorded once, at the first launch (and again over a damaged value).
  if (progressRect) RecordProgressWidth(Prefs(world()), progressRect->size.x);
  for (auto* p : {&breakeParticle, &breakeParticle2, &finishParticle, &finishParticle2, &openParticle, &openParticle2,
                  &clearParticle1, &clearParticle2})
    Deactivate(*p);
}

// The menu's first frame calls in here and needs this first frame done (the bar's recorded width,
// the audio source); if the menu's came first after all, this one runs now.
void ControllerScript::EnsureStarted() { world().PrepareCallback(*this); }

// ---------------------------------------------------------------------------------------------
// Menu knife, level start, clearing, pause.

void ControllerScript::StartGameForMenu() { StartMenuRun(false); }

// At launch nothing is on screen yet: the first drawn frame shows the whole menu scene, the camera
// at rest and the course built (a call due at once runs before the frame ends). Coming back from a
// run, the camera swings in and the course is built once it has flown up.
void ControllerScript::StartGameForMenuAtLaunch() { StartMenuRun(true); }

void ControllerScript::StartMenuRun(bool launch) {
  EnsureStarted();
  RestoreUsualPace();
  isGame = false;
  isFinish = false;
  isCrashed = false;
  if (isDaily) {
    currentScore = scoreBeforeDaily;
    if (scoreText) scoreText->text = std::to_string(currentScore);
  }
  isDaily = false;
  course.groundTopY = -100;
  if (!PlaceKnife()) return;
  if (creatorTemplate) course.creator = world().Instantiate(*creatorTemplate).ref();
  if (camera) camera->StartGame(knife, !launch);
  if (Prefs(world()).GetInt("Music") == 1) PlaySound(flyingKnifeSound, 1.f);
  ShowProgress();
  Invoke("CreateEnemies", launch ? 0.f : 0.25f);
}

// A fresh knife at the origin with the level's speed, its blade raised and the chosen model shown.
bool ControllerScript::PlaceKnife() {
  if (!knifeTemplate) {
    log::Error("run: {} has no knifeTemplate; no knife is placed", gameObject().Path());
    return false;
  }
  GameObject& k = world().Instantiate(*knifeTemplate);
  knife = k.ref();
  knifeScript = k.GetComponent<KnifeMovementScript>();
  k.transform().SetPosition(Vec3(0.f));
  knifeChild = k.childCount() > 0 ? k.GetChild(0)->ref() : Ref<GameObject>();
  if (knifeScript) knifeScript->speed = l.knifeSpeed;
  bladeLowered = false;
  if (!knifeChild) return true;
  knifeChild->transform().SetEulerAngles(kRaisedAngles);
  int model = Prefs(world()).GetInt("KnifeModel");
  if (model >= 0 && std::size_t(model) < knifeChild->childCount())
    knifeChild->GetChild(std::size_t(model))->SetActive(true);
  return true;
}

void ControllerScript::ShowKnifeModel(int model) {
  if (!knifeChild) return;
  for (std::size_t i = 0; i < knifeChild->childCount(); ++i) knifeChild->GetChild(i)->SetActive(int(i) == model);
}

void ControllerScript::StartLevel() {
  PrefStore& prefs = Prefs(world());
  const bool withGhost = prefs.GetInt("Ghost") == 1;
  levelSeed = 0;
  if (withGhost && !isDaily) BuildGhostCourse();
  levelStartScore = currentScore;
  if (Analytics* analytics = world().Get<Analytics>())
    analytics->ProgressionEvent(ProgressionStatus::Start, ProgressionName());
  levelStartTime = world().time();
  // The level plays at the chosen speed; the screens over it keep theirs (they keep real time).
  world().SetTimeScale(GameTimeScale(prefs));
  CreateFirstWall();
  if (ui) ui->EnablePauseButton();
  course.isWallSpawned = true;
  isGame = true;
  isFinish = false;
  isMusic = prefs.GetInt("Music") == 1;
  isVibrate = prefs.GetInt("Vibrate") == 1;
  if (withGhost) StartGhost();
}

// ---------------------------------------------------------------------------------------------
// The ghost of the best run.

std::string ControllerScript::GhostCourse() const {
  return isDaily ? "daily-" + FormatDailyDate(dailyDay) : "level-" + std::to_string(Prefs(world()).GetInt("Level"));
}

void ControllerScript::BuildGhostCourse() {
  PrefStore& prefs = Prefs(world());
  const int level = prefs.GetInt("Level");
  GhostRuns* runs = world().Get<GhostRuns>();
  const GhostRun* best = runs ? runs->Best(GhostCourse()) : nullptr;
  // Drawn with or without a best run, so the draws after it are the same either way; within
  // 1 .. 2^31 - 1, as a launch's seed is.
  const uint64_t drawn = 1 + world().random().NextU32() % 0x7ffffffeu;
  levelSeed = best ? best->seed : drawn;
  levelMultiplier = best ? best->multiplier : prefs.GetInt("Multiplier");
  log::Info("run: level {} is built from seed {}{}", level, levelSeed,
            best ? fmt::format(" and win streak {}, as its best run ({} points)", levelMultiplier, best->score) : "");
  ClearLevel();
  world().random().Seed(levelSeed);
  ApplyLevel(level, levelMultiplier, ReadUnlocks(prefs));
  if (!PlaceKnife()) return;
  if (creatorTemplate) course.creator = world().Instantiate(*creatorTemplate).ref();
  if (camera) camera->StartGame(knife, false);
  CreateEnemies();  // the first bars at once: the level starts on them
}

void ControllerScript::StartGhost() {
  if (ghost) world().Destroy(ghost->gameObject());
  GhostRuns* runs = world().Get<GhostRuns>();
  if (!runs || !knifeTemplate) return;
  const GhostRun* best = runs->Best(GhostCourse());
  GhostScript& g = GhostScript::Create(world(), *knifeTemplate, Prefs(world()).GetInt("KnifeModel"),
                                       best ? best->track : std::vector<KnifeSample>{});
  g.knife = knife;
  ghost = g.ref<GhostScript>();
}

void ControllerScript::OfferGhostRun(int score) {
  if (!ghost || ghost->ended) return;
  ghost->EndRun();
  GhostRuns* runs = world().Get<GhostRuns>();
  // A level not built from a seed of its own could not be played again.
  if (!runs || (!isDaily && levelSeed == 0)) return;
  GhostRun run;
  run.seed = isDaily ? DailySeed(dailyDay) : levelSeed;
  run.multiplier = isDaily ? 0 : levelMultiplier;
  run.score = score - levelStartScore;
  run.track = std::move(ghost->track);  // its recording has ended
  runs->Offer(GhostCourse(), std::move(run));
}

void ControllerScript::StartDailyLevel(int32_t day) {
  EnsureStarted();
  // The course behind the menu came from the launch's seed: the daily one is built afresh from the
  // day's, so every player's run of that day sees the same course.
  ClearLevel();
  world().random().Seed(DailySeed(day));
  RestoreUsualPace();
  isFinish = false;
  isCrashed = false;
  isDaily = true;
  dailyDay = day;
  scoreBeforeDaily = currentScore;
  ClearCurrentScore();
  ApplyLevel(kDailyLevel, 0, UnlockFlags{true, true, true, true, true, true});
  if (!PlaceKnife()) return;
  if (creatorTemplate) course.creator = world().Instantiate(*creatorTemplate).ref();
  if (camera) camera->StartGame(knife, false);
  CreateEnemies();  // the first bars at once: the level starts on them
  StartLevel();
}

std::string ControllerScript::ProgressionName() const {
  return isDaily ? "daily " + FormatDailyDate(dailyDay) : std::to_string(Prefs(world()).GetInt("Level"));
}

void ControllerScript::ClearLevel() {
  log::Info("Clear level");
  for (const Ref<GameObject>& o : course.objectList) world().Destroy(o);
  course.objectList.clear();  // emptied, keeping its room
  world().Destroy(knife);
  world().Destroy(course.creator);
  world().Destroy(finish);
  if (ghost) world().Destroy(ghost->gameObject());
  course.groundTopY = -100;
  isFinish = false;
  ResetCutFeedback();
  ShowOneHitLeft(false);
}

void ControllerScript::PauseGame() {
  if (knifeScript) knifeScript->isMove = false;
  if (ghost) ghost->playing = false;
  isGame = false;
}

void ControllerScript::UnpauseGame() {
  if (knifeScript) knifeScript->isMove = true;
  if (ghost) ghost->playing = true;
  isGame = true;
}

void ControllerScript::CreateEnemies() {
  course.CreateEnemies({isGame, isFinish, knife ? knife->transform().position().y : 0.f, &l});
}

void ControllerScript::CreateFirstWall() { course.CreateFirstWall(); }

void ControllerScript::RestoreUsualPace() { world().SetTimeScale(1.f); }

Vec3 ControllerScript::GetKnifePos() const { return knife ? knife->transform().position() : Vec3(0.f); }

float ControllerScript::GetKnifeSpeed() const { return knifeScript ? knifeScript->speed : 0.f; }

// ---------------------------------------------------------------------------------------------
// Level settings.

void ControllerScript::SetSettingsOfLevel(int level) {
  EnsureStarted();
  Deactivate(discoverObject);
  PrefStore& prefs = Prefs(world());
  ApplyLevel(level, prefs.GetInt("Multiplier"), ReadUnlocks(prefs));
}

void ControllerScript::ApplyLevel(int level, int multiplier, const UnlockFlags& unlocked) {
  float r = world().random().Range(3.f, 10.f);
  l = ComputeLevel(level, multiplier, unlocked, r);
  if (knifeScript) knifeScript->speed = l.knifeSpeed;
  currentLength = 0;
  lengthOfLevel = float(l.countToFinish);
  course.wallBwChance = l.chanceOfBwWall;
  ShowProgress();
  sparksCount = 1;
  ShowOneHitLeft(false);
}

void ControllerScript::ShowProgress() {
  if (!progressRect) return;
  // Before any settings the level has no length yet: show an empty bar rather than 0/0.
  float fraction = lengthOfLevel > 0 ? currentLength / lengthOfLevel : 0.f;
  progressRect->size.x = fraction * Prefs(world()).GetFloat("ProgressWidth");
}

// ---------------------------------------------------------------------------------------------
// Blade control.

// Held (the default): a press lowers the blade and the release lifts it. With "TapToggle" on, for
// players who cannot hold, each press flips the blade and releases do nothing.
void ControllerScript::MouseDown() {
  if (Prefs(world()).GetInt("TapToggle") == 1 && bladeLowered)
    RaiseBlade();
  else
    LowerBlade();
}

void ControllerScript::MouseUp() {
  if (Prefs(world()).GetInt("TapToggle") != 1) RaiseBlade();
}

void ControllerScript::LowerBlade() {
  if (MoveBlade(1.f, kLoweredAngles)) bladeLowered = true;
}

void ControllerScript::RaiseBlade() {
  if (!MoveBlade(0.f, kRaisedAngles)) return;
  bladeLowered = false;
  // Wall sparks vanish with the raised blade.
  if (knifeScript) knifeScript->DisableSparks();
}

bool ControllerScript::MoveBlade(float depth, Vec3 angles) {
  // The settings panel takes every touch while it is open.
  if (menu && menu->settingsShown()) return false;
  // Each press or release takes over from where the last motion left the blade.
  StopTask(knifeMovementTask);
  StopTask(knifeRotationTask);
  if (!knifeChild) return true;
  float y = knifeChild->transform().localPosition().y;
  knifeMovementTask = StartTask(LerpFunctions::Move_Routine(knifeChild, Vec3(0, y, depth), 0.2f));
  knifeRotationTask = StartTask(LerpFunctions::rotateByTime(knifeChild, angles, 0.15f, 0.05f));
  return true;
}

void ControllerScript::PlaySound(const AudioClipPtr& clip, float volume) {
  if (audio) audio->PlayOneShot(clip, volume);
}

}  // namespace sb
