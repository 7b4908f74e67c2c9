// How a level ends in play: wall touches and the crash, the flight into the finish bag and the
// reward shown beside it; and the two steps the finish screen calls back.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBounds.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "run/CameraScript.h"
#include "run/ControllerScript.h"
#include "run/KnifeMovementScript.h"
#include "run/RunScreens.h"
#include "state/Daily.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

// Runs the two endings of a level as timed chains of Invoke calls. MakeSparks counts wall touches
// and hands over to BreakePlayer, which drops the knife, opens the death screen and schedules the
// clean-up. GoToFinish flies the knife to the bag, KnifeGoesInBag sinks it in, and
// KnifeAnimationDelay brings up the reward and the finish screen. Both endings call RecordEnd
// while currentScore still holds the run's score. The finish steps share two task handles, and
// each stops the earlier motion before starting its own.
const Vec3 kBreakeOffset{0, -1, 0};
// Where the first leg of the flight ends, relative to the bag: for a bag at (0, 114, 3) that is
// (0.65, 118.94, -9.63).
const Vec3 kFlightOffset{0.65f, 4.94f, -12.63f};
const Vec3 kFlightAngles{120, 60, 150};
// Within two degrees of kFlightAngles on each axis, so the second leg is nearly all movement and
// little turn.
const Vec3 kStuckAngles{122, 61, 152};
const Vec3 kRewardOffset{9, -1, -4};

void Progression(World& w, ProgressionStatus status, const std::string& level) {
  if (Analytics* analytics = w.Get<Analytics>()) analytics->ProgressionEvent(status, level);
}

void Vibrate(World& w) {
  if (Haptics* haptics = w.Get<Haptics>()) haptics->Vibrate(100);
}

void Show(const Ref<GameObject>& effect, Vec3 at) {
  if (!effect) return;
  effect->SetActive(true);
  effect->transform().SetPosition(at);
  if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

void Hide(const Ref<GameObject>& effect) {
  if (!effect) return;
  if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Stop();
  effect->SetActive(false);
}

}  // namespace

// 0 is brick, 1 is rock, and every other value falls to wood.
const AudioClipPtr& ControllerScript::WallSound(int wallType) const {
  return wallType == 0 ? brickWallSound : wallType == 1 ? rockWallSound : woodWallSound;
}

// The end sequences and the screens after them run at the usual pace, whatever speed the level had.
void ControllerScript::RecordEnd(const char* how, int score) {
  RestoreUsualPace();
  if (isDaily) RecordDailyResult(Prefs(world()), dailyDay, score);
  OfferGhostRun(score);
  (how[0] == 'c' ? crashes : finishes) += 1;
  lastEnd = {how, Prefs(world()).GetInt("Level"), world().time() - levelStartTime, score};
}

// ---------------------------------------------------------------------------------------------
// Walls and the crash.

void ControllerScript::MakeSparks(int wallType) {
  if (isVibrate) Vibrate(world());
  if (isMusic) PlaySound(WallSound(wallType), 1.f);
  if (knifeScript) knifeScript->MakeSparks(wallType);
  if (--sparksCount < 0)
    BreakePlayer(wallType);
  else if (sparksCount == 0)
    ShowOneHitLeft(true);
}

// After the level's one free wall touch the knife is damaged until the level ends: the next wall
// wrecks it. The knife and the screens show it; nothing of the run's course or score changes.
void ControllerScript::ShowOneHitLeft(bool on) {
  if (oneHitLeft == on) return;
  oneHitLeft = on;
  if (knifeScript) knifeScript->ShowDamage(on);
  if (ui) ui->ShowOneHitLeft(on);
}

void ControllerScript::BreakePlayer(int wallType) {
  World& w = world();
  PrefStore& prefs = Prefs(w);
  Progression(w, ProgressionStatus::Fail, ProgressionName());
  RecordEnd("crash", currentScore);
  if (prefs.GetInt("Vibrate") == 1) Vibrate(w);
  if (prefs.GetInt("Music") == 1) PlaySound(WallSound(wallType), 1.f);
  if (camera) camera->Shaking(0.3f, 0.04f);
  course.wallBwChance = 0;
  if (camera) camera->StopGame();
  w.Destroy(course.creator);
  isCrashed = true;
  ShowOneHitLeft(false);
  Vec3 at = GetKnifePos();
  if (knife) StartTask(LerpFunctions::Move_RoutineNotLocal(knife, Vec3(0, at.y - 5, 0), 1.4f));
  if (knifeScript) knifeScript->DisableCollider();
  Invoke("DestroyKnife", 1.5f);
  if (ui) {
    ui->DisablePlayingZone();
    ui->DisablePauseMenu();
    ui->ShowDeathContinueButton(currentScore);
  }
  currentScore = 0;
  Show(breakeParticle, at + kBreakeOffset);
  Show(breakeParticle2, at + kBreakeOffset);
  Invoke("DisableBreakeParticle", 3.f);
  if (!isDaily) prefs.SetInt("Multiplier", 0);
}

void ControllerScript::DestroyKnife() { world().Destroy(knife); }

void ControllerScript::DisableBreakeParticle() {
  Hide(breakeParticle);
  Hide(breakeParticle2);
}

// ---------------------------------------------------------------------------------------------
// The finish.

void ControllerScript::GoToFinish() {
  World& w = world();
  PrefStore& prefs = Prefs(w);
  Progression(w, ProgressionStatus::Complete, ProgressionName());
  RecordEnd("finish", currentScore);
  ShowOneHitLeft(false);  // the knife is safe in the bag
  if (!isDaily) prefs.SetInt("Multiplier", prefs.GetInt("Multiplier") + 1);
  if (ui) {
    ui->DisablePlayingZone();
    ui->DisablePauseMenu();
  }
  if (camera) camera->StopGame();
  if (knifeScript) knifeScript->isMove = false;
  Vec3 bag = finish ? finish->transform().position() : GetKnifePos();
  StopTask(knifeFinishPosCor);
  StopTask(knifeFinishRotCor);
  if (knife) knifeFinishPosCor = StartTask(LerpFunctions::Move_RoutineNotLocal(knife, bag + kFlightOffset, 0.4f));
  if (knifeChild) knifeFinishRotCor = StartTask(LerpFunctions::rotateByTime(knifeChild, kFlightAngles, 0.4f, 0.05f));
  Invoke("KnifeGoesInBag", 0.45f);
  if (prefs.GetInt("Music") == 1) PlaySound(flyingKnifeSound, 1.f);
  Invoke("KnifeAnimationDelay", 0.9f);
}

void ControllerScript::KnifeGoesInBag() {
  World& w = world();
  StopTask(knifeFinishPosCor);
  StopTask(knifeFinishRotCor);
  // Raised in either mode: with tap-to-toggle a release (MouseUp) leaves the blade where it is.
  RaiseBlade();
  if (Prefs(w).GetInt("Music") == 1) PlaySound(nojnaSound, 1.f);
  Vec3 bag = finish ? finish->transform().position() : GetKnifePos();
  Random& random = w.random();
  float x = random.Range(0.3f, 0.7f);
  float y = random.Range(2.f, 3.5f);
  float z = random.Range(-0.5f, -0.1f);
  if (knife) knifeFinishPosCor = StartTask(LerpFunctions::Move_RoutineNotLocal(knife, bag + Vec3(x, y, z), 0.3f));
  if (knifeChild) knifeFinishRotCor = StartTask(LerpFunctions::rotateByTime(knifeChild, kStuckAngles, 0.3f, 0.05f));
}

// The finish screen is opened from here through ShowReward, so it depends on discoverObject being
// set and having a child.
void ControllerScript::KnifeAnimationDelay() {
  if (!discoverObject) return;
  GameObject& reward = *discoverObject;
  reward.SetActive(true);
  reward.transform().SetPosition(GetKnifePos() + kRewardOffset);
  reward.transform().SetLocalScale(Vec3(0.f));
  // The handle is shared with HideDiscoverObject, whose shrink could otherwise still be pulling
  // the scale to zero.
  StopTask(discoverObjectTask);
  discoverObjectTask = StartTask(LerpFunctions::scaleByTime(discoverObject, Vec3(1.f), 1.f, 0.01f));
  if (reward.childCount() > 0) {
    ShowReward(*reward.GetChild(0));
    StopTask(knifeFinishPosCor);
    StopTask(knifeFinishRotCor);
  }
  if (camera) camera->StartSmoothLookAt(discoverObject);
  Vec3 at = reward.transform().position();
  Show(finishParticle, at);
  // Only placed here; PlayOpenParticle activates and plays it later without moving it.
  if (openParticle) openParticle->transform().SetPosition(at);
  Show(finishParticle2, at);
  if (openParticle2) openParticle2->transform().SetPosition(at);
  Invoke("DisableFinishParticle", 3.f);
}

// Shows the model of the detail being earned and opens the finish screen for it.
void ControllerScript::ShowReward(GameObject& details) {
  for (std::size_t i = 0; i < details.childCount(); ++i) details.GetChild(i)->SetActive(false);
  int k = Prefs(world()).GetInt("CurrentOpen") - 1;
  if (k < 0) log::Error("run: stored \"CurrentOpen\" is {}; no detail is shown", k + 1);
  // With no detail left to earn (or a damaged index) the level still ends on the finish screen;
  // a daily course earns none.
  if (isDaily || k < 0 || std::size_t(k) >= details.childCount()) {
    if (ui) ui->ShowFinishScreen("");
    return;
  }
  GameObject& detail = *details.GetChild(std::size_t(k));
  detail.SetActive(true);
  // The camera turns to the reward's origin and the ring is drawn around that point: the model's
  // middle goes there, wherever its meshes put their own origins.
  Box3 box = RendererBounds(detail, details);
  if (!box.empty()) details.transform().SetLocalPosition(-box.centre());
  if (ui) ui->ShowFinishScreen(detail.tag());
}

void ControllerScript::DisableFinishParticle() {
  Hide(finishParticle);
  Hide(finishParticle2);
}

void ControllerScript::PlayOpenParticle() {
  for (const Ref<GameObject>* effect : {&openParticle, &openParticle2}) {
    if (!*effect) continue;
    (*effect)->SetActive(true);
    if (auto* particles = (*effect)->GetComponent<ParticleSystem>()) particles->Play();
  }
  Invoke("DisableOpenParticle", 8.f);
}

void ControllerScript::DisableOpenParticle() {
  Hide(openParticle);
  Hide(openParticle2);
}

void ControllerScript::HideDiscoverObject() {
  // Only the drawn width is emptied; currentLength stays as it is until SetSettingsOfLevel clears
  // it.
  if (progressRect) progressRect->size.x = 0;
  if (!discoverObject) return;
  StopTask(discoverObjectTask);
  // The reward stays active at zero scale; SetSettingsOfLevel deactivates it.
  discoverObjectTask = StartTask(LerpFunctions::scaleByTime(discoverObject, Vec3(0.f), 0.3f, 0.01f));
}

}  // namespace sb
