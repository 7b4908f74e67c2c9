#include "course/SlicesPoolManager.h"

namespace sb {

void SlicesPoolManager::Reflect(ClassBuilder<SlicesPoolManager>& c) {
  c.Field("chocoParts", &SlicesPoolManager::chocoParts);
}

void SlicesPoolManager::Awake() {
  Register();
  Fill();
}

GameObject* SlicesPoolManager::GetFreeElement(int num) {
  GameObject* piece = PoolManager::GetFreeElement();
  // A `num` outside the children switches nothing on, yet the piece is still returned; null passes
  // through.
  if (piece && num >= 0 && std::size_t(num) < piece->childCount()) piece->GetChild(std::size_t(num))->SetActive(true);
  return piece;
}

void SlicesPoolManager::EraseEverything() {
  PoolManager::EraseEverything();
  for (const Ref<GameObject>& member : chocos()) {
    if (!member || member->destroyed()) continue;
    for (std::size_t i = 0; i < member->childCount(); ++i) member->GetChild(i)->SetActive(false);
  }
}

bool SlicesPoolManager::MayRebuild(const PoolSlots<SlicesPoolManager>& s) {
  return !s.members.empty() && s.members[0] && !s.members[0]->destroyed();
}

}  // namespace sb
