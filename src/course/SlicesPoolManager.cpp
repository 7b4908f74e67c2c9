/*
 * Fills the pool of chocolate pieces on creation and hands them out with a chosen child shown.
 */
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

bool SlicesPoolManager::MayRebuild(const PoolSlots<SlicesPoolManager>& s) {
  return !s.members.empty() && s.members[0] && !s.members[0]->destroyed();
}

}  // namespace sb
