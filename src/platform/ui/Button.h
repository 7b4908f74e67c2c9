#pragma once
// A pressable control: a press and release on it (the same pointer, down and up both over it)
// calls onClick, unless it is not interactable. A button that is not interactable still catches
// the pointer, so nothing under it is pressed.
#include "platform/core/World.h"
#include "platform/ui/BindingList.h"

namespace sb {

class Button : public Component {
  SB_COMPONENT(Button)
 public:
  bool interactable = true;
  BindingList onClick;

  static void Reflect(ClassBuilder<Button>& c) {
    c.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
  }

  // Calls onClick when the button is interactable, enabled and active.
  void Click();
};

}  // namespace sb
