#pragma once
// Chocolate crumbs thrown off cut chocolate pieces: 170, filled at creation.
#include "course/PoolManager.h"
#include "platform/core/Reflection.h"

namespace sb {

class ChocoPoolManager : public PoolManager<ChocoPoolManager> {
  SB_COMPONENT(ChocoPoolManager)
 public:
  static constexpr int kSize = 170;
  static void Reflect(ClassBuilder<ChocoPoolManager>& c);

  Ref<GameObject> chocoParts;
  // The class-wide member list.
  static std::vector<Ref<GameObject>>& chocos() { return Slots().members; }
  static std::vector<bool>& use() { return Slots().use; }

  const Ref<GameObject>& Part() const override { return chocoParts; }
  void Awake() override;
};

}  // namespace sb
