#pragma once
// Slice pieces of chocolate bars: 280, filled at creation. A member has one child per
// chocolate-piece shape; handing one out switches on the shape asked for.
#include "course/PoolManager.h"
#include "platform/core/Reflection.h"

namespace sb {

class SlicesPoolManager : public PoolManager<SlicesPoolManager> {
  SB_COMPONENT(SlicesPoolManager)
 public:
  static constexpr int kSize = 280;
  static void Reflect(ClassBuilder<SlicesPoolManager>& c);

  Ref<GameObject> chocoParts;
  // The class-wide member list.
  static std::vector<Ref<GameObject>>& chocos() { return Slots().members; }
  static std::vector<bool>& use() { return Slots().use; }

  const Ref<GameObject>& Part() const override { return chocoParts; }
  void Awake() override;

  // A free member with child `num` (its shape) switched on; other children are left as they are.
  static GameObject* GetFreeElement(int num);
  // As every pool's, and each member is parked with its shapes off, as the cut path parks it, so
  // that the next hand-out shows one shape only.
  static void EraseEverything();

 private:
  friend class PoolManager<SlicesPoolManager>;
  // Destroyed members are replaced only while member 0 is there to copy.
  static bool MayRebuild(const PoolSlots<SlicesPoolManager>& s);
};

}  // namespace sb
