#pragma once
// A list of colliders in which each member knows its place (through one of its slot fields), so
// joining and leaving cost O(1) and a collider is never in one list twice. Leaving moves the last
// member into the gap.
#include <cstddef>
#include <vector>

#include "platform/physics/ColliderProxy.h"

namespace sb {

class ProxyList {
 public:
  using Slot = std::size_t ColliderProxy::*;
  explicit ProxyList(Slot slot) : slot_(slot) {}

  bool Contains(const ColliderProxy& p) const { return p.*slot_ != ColliderProxy::kNoSlot; }
  void Add(ColliderProxy& p) {
    if (Contains(p)) return;
    p.*slot_ = items_.size();
    items_.push_back(&p);
  }
  void Remove(ColliderProxy& p) {
    if (!Contains(p)) return;
    std::size_t at = p.*slot_;
    items_[at] = items_.back();
    items_[at]->*slot_ = at;
    items_.pop_back();
    p.*slot_ = ColliderProxy::kNoSlot;
  }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  ColliderProxy& operator[](std::size_t i) const { return *items_[i]; }
  ColliderProxy& back() const { return *items_.back(); }

 private:
  Slot slot_;
  std::vector<ColliderProxy*> items_;
};

}  // namespace sb
