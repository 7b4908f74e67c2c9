#pragma once
// Haptics in the browser build: the phone's vibration motor through navigator.vibrate, where the
// browser has it (elsewhere requests do nothing). The game asks only when its vibration switch is on.
#include "platform/sdk/Haptics.h"

namespace sb {

class WebHaptics : public Haptics {
 public:
  void LightTap() override;
  void MediumTap() override;
  void Vibrate(int milliseconds) override;
};

}  // namespace sb
