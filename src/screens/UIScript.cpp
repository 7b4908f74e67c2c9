#include "screens/UIScript.h"

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "run/ControllerScript.h"
#include "screens/MainMenuScript.h"
#include "tween/LerpFunctions.h"

namespace sb {

UIScript* UIScript::Instance() { return World::Current().FindInstance<UIScript>(); }

void UIScript::Reflect(ClassBuilder<UIScript>& c) {
  c.Field("control", &UIScript::control)
      .Field("menu", &UIScript::menu)
      .Field("playingZone", &UIScript::playingZone)
      .Field("pauseButton", &UIScript::pauseButton)
      .Field("clickSound", &UIScript::clickSound);
  c.Method("EnablePlayingZone", &UIScript::EnablePlayingZone)
      .Method("EnablePauseButton", &UIScript::EnablePauseButton)
      .Method("ShowPausePanel", &UIScript::ShowPausePanel);
}

void UIScript::Awake() { world().RegisterInstance(*this); }

void UIScript::Start() {
  audio = Ref<AudioSource>(gameObject().GetComponent<AudioSource>());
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

void UIScript::ShowPausePanel() { log::Info("ui: pause pressed; the pause panel is not built yet"); }

}  // namespace sb
