#include "course/WafflePoolManager.h"

namespace sb {

void WafflePoolManager::Reflect(ClassBuilder<WafflePoolManager>& c) {
  c.Field("chocoParts", &WafflePoolManager::chocoParts);
}

void WafflePoolManager::Awake() { Register(); }

// Unlike the other pools, the waffle crumbs are made at the first frame.
void WafflePoolManager::Start() { Fill(); }

}  // namespace sb
