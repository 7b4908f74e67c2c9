#pragma once
// Haptics on the desktop: the rumble of the first connected game controller that has one (SDL).
// With none connected, or SDL's controller support missing, requests do nothing.
#include <cstdint>

#include "platform/sdk/Haptics.h"

namespace sb {

class GamepadHaptics : public Haptics {
 public:
  GamepadHaptics();
  ~GamepadHaptics() override;
  GamepadHaptics(const GamepadHaptics&) = delete;
  GamepadHaptics& operator=(const GamepadHaptics&) = delete;

  void LightTap() override;
  void MediumTap() override;
  void Vibrate(int milliseconds) override;

 private:
  // Motor strengths are 0..65535: the low-frequency (heavy) motor, then the high-frequency one.
  void Rumble(uint16_t low, uint16_t high, int milliseconds);
  // The controller to rumble, opening one when needed: its SDL instance id, or -1.
  int32_t Controller();
  int32_t OpenFirstRumbler();
  void CloseController();

  bool available_ = false;   // SDL's game-controller subsystem is up
  int32_t controller_ = -1;  // SDL joystick instance id of the controller we hold open
};

}  // namespace sb
