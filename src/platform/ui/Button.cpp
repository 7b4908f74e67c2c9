/*
 * Gates Click: a refused click is dropped, not kept for later.
 */
#include "platform/ui/Button.h"

namespace sb {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace sb
