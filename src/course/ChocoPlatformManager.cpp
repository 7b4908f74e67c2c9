/*
 * Exposes the platform template to reflection, registers and fills the pool on waking, and
 * supplies the fallback for an exhausted pool.
 */
#include "course/ChocoPlatformManager.h"

namespace sb {

void ChocoPlatformManager::Reflect(ClassBuilder<ChocoPlatformManager>& c) {
  c.Field("chocoParts", &ChocoPlatformManager::chocoParts);
}

void ChocoPlatformManager::Awake() {
  Register();
  Fill();
}

GameObject* ChocoPlatformManager::WhenExhausted(PoolSlots<ChocoPlatformManager>&) {
  return &World::Current().CreateObject("New Game Object");
}

}  // namespace sb
