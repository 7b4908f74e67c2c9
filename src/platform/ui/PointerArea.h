#pragma once
// A rect that reports presses and releases, as a held touch does: onDown when a pointer goes down
// on it, onUp when that pointer comes up again, wherever it is by then (or when focus is lost).
#include "platform/core/World.h"
#include "platform/ui/BindingList.h"

namespace sb {

class PointerArea : public Component {
  SB_COMPONENT(PointerArea)
 public:
  BindingList onDown;
  BindingList onUp;

  static void Reflect(ClassBuilder<PointerArea>& c) {
    c.Field("onDown", &PointerArea::onDown).Field("onUp", &PointerArea::onUp);
  }

  // Call the bindings while the area is enabled and active.
  void Down();
  void Up();
};

}  // namespace sb
