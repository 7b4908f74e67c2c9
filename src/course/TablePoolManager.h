/*
 * Adapts the shared pool template to ground tiles by supplying the size, the object to copy and a
 * step for rebuilt copies.
 */
#pragma once
// Ground tiles: 18, filled at creation.
#include "course/PoolManager.h"
#include "platform/core/Reflection.h"

namespace sb {

class TablePoolManager : public PoolManager<TablePoolManager> {
  SB_COMPONENT(TablePoolManager)
 public:
  static constexpr int kSize = 18;
  static void Reflect(ClassBuilder<TablePoolManager>& c);

  Ref<GameObject> tablePart;
  // The class-wide member list.
  static std::vector<Ref<GameObject>>& tables() { return Slots().members; }
  static std::vector<bool>& use() { return Slots().use; }

  const Ref<GameObject>& Part() const override { return tablePart; }
  void Awake() override;

 private:
  // AfterRebuild is private, so the base template needs friendship to call it.
  friend class PoolManager<TablePoolManager>;
  static void AfterRebuild(GameObject& copy);
};

}  // namespace sb
