#pragma once
// A sound-and-vibration marker on a row of a segment. Its own name ("Choco", "Marm", "Waffle",
// "Kinder", "Chupa", "Oreo", "Lollipop") picks the kind's cut sounds, `trackNum` the sound; the
// blade's first entry plays it, and the marker goes a second later.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class VibroSoundScript : public Component {
  SB_COMPONENT(VibroSoundScript)
 public:
  static void Reflect(ClassBuilder<VibroSoundScript>& c);

  int trackNum = 0;        // set by the segment builders
  bool isTrigger = false;  // latched at the first entry of the blade

  void OnTriggerEnter(Collider& other) override;
  // Scheduled by name one second after the marker has played.
  void DestroyMarker();
};

}  // namespace sb
