#pragma once
// Platforms of chocolate bars: 25, filled at creation. When every platform is out it hands out
// a new empty object (in no slot) instead of taking slot 0 back.
#include "course/PoolManager.h"
#include "platform/core/Reflection.h"

namespace sb {

class ChocoPlatformManager : public PoolManager<ChocoPlatformManager> {
  SB_COMPONENT(ChocoPlatformManager)
 public:
  static constexpr int kSize = 25;
  static void Reflect(ClassBuilder<ChocoPlatformManager>& c);

  Ref<GameObject> chocoParts;
  // The class-wide member list.
  static std::vector<Ref<GameObject>>& chocos() { return Slots().members; }
  static std::vector<bool>& use() { return Slots().use; }

  const Ref<GameObject>& Part() const override { return chocoParts; }
  void Awake() override;

 private:
  friend class PoolManager<ChocoPlatformManager>;
  static GameObject* WhenExhausted(PoolSlots<ChocoPlatformManager>& s);
};

}  // namespace sb
