#pragma once
// The physics world's table of proxies by checked id. A proxy takes its slot when it is made and
// gives it back when it is destroyed (see ProxySlot), so no id outlives its proxy unnoticed.
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsId.h"

namespace sb {

template <class T, class Id>
class ProxyTable {
 public:
  // The proxy behind `id`, or null once it has gone (or for a null id).
  T* Get(Id id) const { return static_cast<T*>(slots_.Get(id.index, id.generation)); }

 private:
  template <class, class>
  friend class ProxySlot;
  Id Add(T& proxy) {
    uint32_t index = slots_.Add(&proxy);
    return {index, slots_.Generation(index)};
  }
  void Remove(Id id) { slots_.Remove(id.index); }

  SlotTable slots_;
};

// Held by a proxy: its id for as long as it lives.
template <class T, class Id>
class ProxySlot {
 public:
  ProxySlot(ProxyTable<T, Id>& table, T& proxy) : table_(table), id_(table.Add(proxy)) {}
  ~ProxySlot() { table_.Remove(id_); }
  ProxySlot(const ProxySlot&) = delete;
  ProxySlot& operator=(const ProxySlot&) = delete;

  Id id() const { return id_; }

 private:
  ProxyTable<T, Id>& table_;
  Id id_;
};

class BodyProxy;
class ColliderProxy;
using ColliderTable = ProxyTable<ColliderProxy, ColliderId>;
using BodyTable = ProxyTable<BodyProxy, BodyId>;

}  // namespace sb
