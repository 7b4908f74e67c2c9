// Cutting, scoring and feedback: progress and the finish bag, the score and its pulse, the
// clean-cut brightening and celebration, cut sounds and haptic taps.
#include <algorithm>

#include "course/FinishScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "run/KnifeMovementScript.h"
#include "run/RunScreens.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

// Slices arrive at CutChocoSlice, which feeds the progress bar and the score; once the bar is
// full, the next slice places the finish bag. The stroke calls share startToCut and brightHolder:
// FirstCut arms a stroke, MidCut builds tint and pitch while it is armed, and MissCut or FinalCut
// disarms it. Delayed steps are scheduled through Invoke by method name, so those names must stay
// registered in Reflect.
enum class Tap { Light, Medium };

// `sounds` is a pointer to member, so the constant table can name a clip list without holding a
// controller; CallVibroSound binds it to `this`.
struct CutKind {
  const char* marker;
  Tap tap;
  std::vector<AudioClipPtr> ControllerScript::*sounds;
};

// The whole name must equal the marker. Oreo plays the waffle clips and differs from Waffle only
// in its lighter tap.
const CutKind kCutKinds[] = {
    {"Choco", Tap::Light, &ControllerScript::chocoCutSounds},
    {"Marm", Tap::Light, &ControllerScript::marmCutSounds},
    {"Oreo", Tap::Light, &ControllerScript::waffleCutSounds},
    {"Waffle", Tap::Medium, &ControllerScript::waffleCutSounds},
    {"Kinder", Tap::Light, &ControllerScript::kinderCutSounds},
    {"Lollipop", Tap::Medium, &ControllerScript::chupaCutSounds},
    {"Chupa", Tap::Medium, &ControllerScript::chupaCutSounds},
};

const Vec3 kFinishOffset{0, 14, 3};
constexpr float kFinishBoost = 1.4f;

void Restart(const Ref<GameObject>& effect, Vec3 at) {
  if (!effect) return;
  effect->transform().SetPosition(at);
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<ParticleSystem>()) {
    // Stopped before Play so that an effect still running from an earlier clean cut starts over at
    // the new place.
    particles->Stop(true);
    particles->Play();
  }
}

}  // namespace

void ControllerScript::CutChocoSlice(int i) {
  // Only a level being played counts: the menu knife cuts for show, with no progress and no score
  // for the next run or the high score to inherit.
  if (!isGame) return;
  if (!isFinish) {
    if (currentLength < lengthOfLevel) {
      currentLength = std::min(lengthOfLevel, currentLength + float(i));
      ShowProgress();
    } else {
      PlaceFinish();
    }
  }
  currentScore += i;
  StopTask(scoreTextTask);
  if (scoreText)
    scoreTextTask = StartTask(LerpFunctions::scaleByTime(scoreText->gameObject().ref(), Vec3(1.3f), 0.2f, 0.01f));
  Invoke("ScoreTextChange", 0.24f);
}

// The bar is full: the course stops growing, the bag is placed above its top, the knife speeds up.
void ControllerScript::PlaceFinish() {
  World& w = world();
  w.Destroy(course.creator);  // DestroyObjectsFarFromPlayer
  if (!finishTemplate) {
    log::Error("run: {} has no finishTemplate; the level cannot be finished", gameObject().Path());
    return;
  }
  GameObject& bag = w.Instantiate(*finishTemplate);
  finish = bag.ref();
  if (knifeScript) knifeScript->speed *= kFinishBoost;
  Color t = FinishColorHandler.empty()
                ? Color{}
                : FinishColorHandler[std::size_t(w.random().Range(0, int(FinishColorHandler.size())))];
  float s = w.random().Range(0.f, 0.9f);
  if (auto* script = bag.GetComponent<FinishScript>()) script->RandomColor(t, s);
  isFinish = true;
  Vec3 top = course.objectList.empty() ? GetKnifePos() : course.objectList.back()->transform().position();
  bag.transform().SetPosition(top + kFinishOffset);
  course.objectList.push_back(finish);
  if (ui) ui->PlayFinishSound();
}

void ControllerScript::ScoreTextChange() {
  StopTask(scoreTextTask);
  if (!scoreText) return;
  // After a crash the display shows the crashed run's score until the screens clear it; the
  // number still shrinks back from its pulse.
  if (!isCrashed) scoreText->text = std::to_string(currentScore);
  scoreTextTask = StartTask(LerpFunctions::scaleByTime(scoreText->gameObject().ref(), Vec3(1.f), 0.2f, 0.01f));
}

// Writes the text directly, because ScoreTextChange returns early after a crash and would leave
// the old number showing.
void ControllerScript::ClearCurrentScore() {
  currentScore = 0;
  if (scoreText) scoreText->text = std::to_string(currentScore);
}

// ---------------------------------------------------------------------------------------------
// Clean-cut feedback of a chocolate bar.

void ControllerScript::FirstCut() { startToCut = true; }

void ControllerScript::MidCut() {
  if (!startToCut) return;
  // Ten calls in one stroke bring brightHolder to 0.2 and the pitch to 1.1.
  brightHolder += 0.02f;
  if (audio) audio->pitch = 1.f + brightHolder * 0.5f;
  if (menu) menu->SetColor(brightHolder);
}

void ControllerScript::MissCut() {
  startToCut = false;
  brightHolder = 0;
  if (menu) menu->SetColor(0);
  if (audio) audio->pitch = 1.f;
}

void ControllerScript::FinalCut(bool isClear) {
  startToCut = false;
  brightHolder = 0;
  if (isClear) {
    Vec3 at = GetKnifePos() + Vec3(0, -2, 0);
    Restart(clearParticle1, at);
    Restart(clearParticle2, at);
    if (ui) ui->ShowPerfectPhrase();
    if (menu) menu->MakeLighting();
  } else if (menu) {
    menu->SetColor(0);
  }
  // The raised pitch outlasts the stroke by half a second, while brightHolder is already back at
  // zero for the next one.
  Invoke("ReturnPitch", 0.5f);
}

void ControllerScript::ReturnPitch() {
  if (audio) audio->pitch = 1.f;
}

// A level that ends mid-bar leaves no tint, raised pitch or half-judged stroke behind.
void ControllerScript::ResetCutFeedback() {
  startToCut = false;
  brightHolder = 0;
  if (menu) menu->SetColor(0);
  if (audio) audio->pitch = 1.f;
}

// ---------------------------------------------------------------------------------------------
// Cut sounds and taps.

void ControllerScript::CallVibroSound(const std::string& name, int trackNum) {
  auto kind =
      std::find_if(std::begin(kCutKinds), std::end(kCutKinds), [&](const CutKind& k) { return name == k.marker; });
  if (kind != std::end(kCutKinds)) {
    if (isVibrate && isReadyToCallVibro) {
      if (auto* haptics = world().Get<Haptics>()) kind->tap == Tap::Light ? haptics->LightTap() : haptics->MediumTap();
      // At most one tap per half second: further cuts stay still until EnableVibro sets the flag
      // again.
      isReadyToCallVibro = false;
      Invoke("EnableVibro", 0.5f);
    }
    const std::vector<AudioClipPtr>& sounds = this->*(kind->sounds);
    // An index outside the list plays nothing: with three clips, only 0 to 2 sound.
    if (isMusic && trackNum >= 0 && std::size_t(trackNum) < sounds.size())
      PlaySound(sounds[std::size_t(trackNum)], 1.f);
  }
  // Scheduled for names missing from the table too; isMusic is tested when the call fires.
  Invoke("PlayFalling", 0.4f);
}

void ControllerScript::EnableVibro() { isReadyToCallVibro = true; }

void ControllerScript::PlayFalling() {
  if (isMusic) PlaySound(fallingSound, 0.02f);
}

void ControllerScript::PlayPlops() {
  if (isMusic && !plops.empty()) {
    int pick = world().random().Range(0, int(plops.size()));
    PlaySound(plops[std::size_t(pick)], 0.3f);
  }
}

}  // namespace sb
