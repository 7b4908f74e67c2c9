#pragma once
// The screens shown over a run and after it: the play area, the in-run pause button, the praise
// phrase after a clean cut and the finish bag's sound.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class AudioSource;
class ControllerScript;
class MainMenuScript;
class Text;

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
  AudioClipPtr progressGameSound;  // the finish bag is placed
  Ref<Text> perfectText;

  // --- State ---------------------------------------------------------------------------------
  Vec3 pauseButtonPos{0.f};
  Vec3 perfectTextPos{0.f};
  Ref<AudioSource> audio;
  TaskHandle perfectFadeTask, perfectMoveTask;

  void Awake() override;
  void Start() override;

  // Called by the main menu each time it is shown.
  void EnablePlayingZone();
  // Called by the run controller when a run starts.
  void EnablePauseButton();
  // Called by the crash and finish sequences.
  void DisablePlayingZone();
  void DisablePauseMenu();
  void ShowDeathContinueButton(int current);
  void ShowFinishScreen(const std::string& tag);
  // Called by the cut feedback: the praise after a clean cut, the finish bag's announcement.
  void ShowPerfectPhrase();
  void HidePerfectPhrase();
  void PlayFinishSound();
  // The pause button's handler.
  void ShowPausePanel();

 private:
  // A sound of the screens: played only while "Music" is 1.
  void PlaySound(const AudioClipPtr& clip);
};

}  // namespace sb
