// Cutting, scoring and feedback; crash and finish. For now only what the life cycle and the
// screens already rely on is here in full; the rest are placeholders until those sequences land.
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"

namespace sb {

void ControllerScript::CutChocoSlice(int i) {}  // placeholder: progress, finish bag and score come with cutting

void ControllerScript::FirstCut() { startToCut = true; }

void ControllerScript::MidCut() {}  // placeholder: clean-cut brightening comes with cutting

void ControllerScript::MissCut() {}  // placeholder: clean-cut reset comes with cutting

void ControllerScript::FinalCut(bool isClear) {}  // placeholder: perfect-cut celebration comes with cutting

void ControllerScript::CallVibroSound(const std::string& name, int trackNum) {}  // placeholder: cut sounds and taps

void ControllerScript::PlayPlops() {
  if (isMusic && !plops.empty()) {
    int pick = world().random().Range(0, int(plops.size()));
    PlaySound(plops[std::size_t(pick)], 0.3f);
  }
}

void ControllerScript::ClearCurrentScore() {
  currentScore = 0;
  if (scoreText) scoreText->text = "0";
}

void ControllerScript::ScoreTextChange() {}  // placeholder: the score pulse comes with cutting

void ControllerScript::ReturnPitch() {
  if (audio) audio->pitch = 1.f;
}

void ControllerScript::EnableVibro() { isReadyToCallVibro = true; }

void ControllerScript::PlayFalling() {
  if (isMusic) PlaySound(fallingSound, 0.02f);
}

void ControllerScript::MakeSparks(int wallType) {}  // placeholder: wall touches come with the crash sequence

void ControllerScript::BreakePlayer(int wallType) {}  // placeholder: the crash sequence

void ControllerScript::GoToFinish() {}  // placeholder: the finish sequence

void ControllerScript::PlayOpenParticle() {}  // placeholder: the unlock effect of the finish screen

void ControllerScript::HideDiscoverObject() {}  // placeholder: hiding the finish reward

void ControllerScript::DestroyKnife() { world().Destroy(knife); }

void ControllerScript::DisableBreakeParticle() {}  // placeholder: the crash sequence's debris off

void ControllerScript::KnifeGoesInBag() {}  // placeholder: the finish sequence's final thrust

void ControllerScript::KnifeAnimationDelay() {}  // placeholder: the finish sequence's reward display

void ControllerScript::DisableFinishParticle() {}  // placeholder: the finish sequence's effects off

void ControllerScript::DisableOpenParticle() {}  // placeholder: the unlock effect off

}  // namespace sb
