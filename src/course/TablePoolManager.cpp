/*
 * Registers the ground-tile pool, then fills it, and leaves a rebuilt copy without parent and
 * switched off.
 */
#include "course/TablePoolManager.h"

namespace sb {

void TablePoolManager::Reflect(ClassBuilder<TablePoolManager>& c) {
  c.Field("tablePart", &TablePoolManager::tablePart);
}

void TablePoolManager::Awake() {
  Register();
  Fill();
}

void TablePoolManager::AfterRebuild(GameObject& copy) {
  copy.transform().DetachFromParent();
  copy.SetActive(false);
}

}  // namespace sb
