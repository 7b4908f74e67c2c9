/*
 * Passes a press or release on to its bindings, dropping either while the area is inactive or
 * disabled.
 */
#include "platform/ui/PointerArea.h"

namespace sb {

void PointerArea::Down() {
  if (isActiveAndEnabled()) onDown.Invoke();
}

void PointerArea::Up() {
  if (isActiveAndEnabled()) onUp.Invoke();
}

}  // namespace sb
