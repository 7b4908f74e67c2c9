#pragma once
// Waffle crumbs: 240. Registers at creation but fills at its first frame.
#include "course/PoolManager.h"
#include "platform/core/Reflection.h"

namespace sb {

class WafflePoolManager : public PoolManager<WafflePoolManager> {
  SB_COMPONENT(WafflePoolManager)
 public:
  static constexpr int kSize = 240;
  static void Reflect(ClassBuilder<WafflePoolManager>& c);

  Ref<GameObject> chocoParts;
  // The class-wide member list.
  static std::vector<Ref<GameObject>>& waffles() { return Slots().members; }
  static std::vector<bool>& use() { return Slots().use; }

  const Ref<GameObject>& Part() const override { return chocoParts; }
  void Awake() override;
  void Start() override;
};

}  // namespace sb
