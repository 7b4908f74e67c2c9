/*
 * Exposes the crumb template to reflection, then registers and fills the pool on waking.
 */
#include "course/ChocoPoolManager.h"

namespace sb {

void ChocoPoolManager::Reflect(ClassBuilder<ChocoPoolManager>& c) {
  c.Field("chocoParts", &ChocoPoolManager::chocoParts);
}

void ChocoPoolManager::Awake() {
  Register();
  Fill();
}

}  // namespace sb
