#pragma once
// Pools made in code: a small template with `shapes` inactive children under the world's
// templates, and a pool object whose component takes it. The waffle pool fills at its first
// frame, so run a frame before using it.
#include <string>
#include <type_traits>

#include "course/ChocoPlatformManager.h"
#include "course/ChocoPoolManager.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/core/World.h"

namespace sb::test {

template <class P>
P& MakePool(World& w, const std::string& name, int shapes = 3) {
  GameObject& part = w.CreateObject(name + "Part", &w.templates());
  for (int i = 0; i < shapes; ++i) w.CreateObject("Shape" + std::to_string(i), &part).SetActive(false);
  GameObject& o = w.CreateObject(name);
  o.SetActive(false);  // the template must be set before the pool wakes and fills
  P& pool = o.AddComponent<P>();
  if constexpr (std::is_same_v<P, TablePoolManager>)
    pool.tablePart = part.ref();
  else
    pool.chocoParts = part.ref();
  o.SetActive(true);
  return pool;
}

// GetFreeElement of any pool; the slice pool's shows shape 0.
template <class P>
GameObject* TakeFrom() {
  if constexpr (std::is_same_v<P, SlicesPoolManager>)
    return P::GetFreeElement(0);
  else
    return P::GetFreeElement();
}

}  // namespace sb::test
