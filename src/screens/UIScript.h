#pragma once
// The screens shown over a run and after it. For now: the play area and the in-run pause button,
// which the main menu and the run controller switch on. The pause panel, crash screen and finish
// screen join this class later.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class AudioSource;
class ControllerScript;
class MainMenuScript;

class UIScript : public Component {
  SB_COMPONENT(UIScript)
 public:
  static UIScript* Instance();
  static void Reflect(ClassBuilder<UIScript>& c);

  // --- Authored references -------------------------------------------------------------------
  Ref<ControllerScript> control;
  Ref<MainMenuScript> menu;
  Ref<GameObject> playingZone;  // the play area; active while a run can be played
  Ref<GameObject> pauseButton;
  AudioClipPtr clickSound;

  // --- State ---------------------------------------------------------------------------------
  Vec3 pauseButtonPos{0.f};
  Ref<AudioSource> audio;

  void Awake() override;
  void Start() override;

  // Called by the main menu each time it is shown.
  void EnablePlayingZone();
  // Called by the run controller when a run starts.
  void EnablePauseButton();
  // The pause button's handler; the pause panel is not built yet.
  void ShowPausePanel();
};

}  // namespace sb
