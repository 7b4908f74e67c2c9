#include "screens/UIScript.h"

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "run/ControllerScript.h"
#include "screens/MainMenuScript.h"
#include "state/Prefs.h"
#include "tween/LerpFunctions.h"

namespace sb {

UIScript* UIScript::Instance() { return World::Current().FindInstance<UIScript>(); }

void UIScript::Reflect(ClassBuilder<UIScript>& c) {
  c.Field("control", &UIScript::control)
      .Field("menu", &UIScript::menu)
      .Field("playingZone", &UIScript::playingZone)
      .Field("pauseButton", &UIScript::pauseButton)
      .Field("clickSound", &UIScript::clickSound)
      .Field("progressGameSound", &UIScript::progressGameSound)
      .Field("perfectText", &UIScript::perfectText);
  c.Method("EnablePlayingZone", &UIScript::EnablePlayingZone)
      .Method("EnablePauseButton", &UIScript::EnablePauseButton)
      .Method("ShowPausePanel", &UIScript::ShowPausePanel)
      .Method("HidePerfectPhrase", &UIScript::HidePerfectPhrase);
}

void UIScript::Awake() { world().RegisterInstance(*this); }

void UIScript::Start() {
  audio = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
  if (perfectText) {
    perfectTextPos = perfectText->transform().localPosition();
    perfectText->transform().SetLocalPosition(perfectTextPos + Vec3(0.f, -1000.f, 0.f));
  }
  if (!pauseButton) return;
  // The pause button waits above the screen until a run starts.
  pauseButtonPos = pauseButton->transform().localPosition();
  pauseButton->transform().SetLocalPosition(pauseButtonPos + Vec3(0.f, 1000.f, 0.f));
}

void UIScript::EnablePlayingZone() {
  if (playingZone) playingZone->SetActive(true);
}

void UIScript::EnablePauseButton() {
  if (!pauseButton) return;
  pauseButton->SetActive(true);
  StartTask(LerpFunctions::Move_Routine(pauseButton, pauseButtonPos, 0.5f));
}

void UIScript::DisablePlayingZone() {
  if (playingZone) playingZone->SetActive(false);
  if (pauseButton) StartTask(LerpFunctions::Move_Routine(pauseButton, pauseButtonPos + Vec3(0.f, 1000.f, 0.f), 0.2f));
}

void UIScript::DisablePauseMenu() {}

void UIScript::ShowDeathContinueButton(int current) { log::Info("ui: crash with score {}", current); }

void UIScript::ShowFinishScreen(const std::string& tag) { log::Info("ui: finish, next detail {}", tag); }

void UIScript::ShowPausePanel() { log::Info("ui: pause pressed; the pause panel is not built yet"); }

// ---------------------------------------------------------------------------------------------
// The praise phrase and the finish bag's sound.

void UIScript::ShowPerfectPhrase() {
  if (!perfectText) return;
  perfectText->color = Color{1, 1, 1, 0};
  // A second clean cut restarts the phrase rather than racing the first one's motions.
  StopTask(perfectFadeTask);
  StopTask(perfectMoveTask);
  perfectFadeTask = StartTask(LerpFunctions::alphaToOneText(perfectText, 0.7f));
  perfectMoveTask = StartTask(LerpFunctions::Move_Routine(perfectText->gameObject().ref(), perfectTextPos, 0.3f));
  Invoke("HidePerfectPhrase", 0.8f);
}

void UIScript::HidePerfectPhrase() {
  if (!perfectText) return;
  StopTask(perfectFadeTask);
  StopTask(perfectMoveTask);
  perfectFadeTask = StartTask(LerpFunctions::alphaToZeroText(perfectText, 0.3f));
  perfectMoveTask = StartTask(
      LerpFunctions::Move_Routine(perfectText->gameObject().ref(), perfectTextPos + Vec3(0.f, -1000.f, 0.f), 0.3f));
}

void UIScript::PlayFinishSound() { PlaySound(progressGameSound); }

void UIScript::PlaySound(const AudioClipPtr& clip) {
  if (audio && clip && Prefs(world()).GetInt("Music") == 1) audio->PlayOneShot(clip, 1.f);
}

}  // namespace sb
