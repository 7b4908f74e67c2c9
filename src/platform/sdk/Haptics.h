#pragma once
// Touch feedback as the game asks for it: a light or a medium tap, or a vibration of a number of
// milliseconds. Backends: GamepadHaptics (a game controller's rumble on the desktop), WebHaptics
// (navigator.vibrate in the browser build) and RecordingHaptics (tests and headless runs).
namespace sb {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void LightTap() = 0;
  virtual void MediumTap() = 0;
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace sb
