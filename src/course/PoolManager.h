#pragma once
// The one design behind the course's five pools: N copies of an authored template, parked
// inactive under the pool's object and handed out first-fit by slot number. A member's name is
// its slot number, which is how a recycler that only sees the object frees the right slot.
//
// Each pool class keeps one member list and one `use` array for the whole class, reachable without
// an instance. They live in a service of the running world rather than in C++ statics, so a
// process that builds world after world (tests, tools) never sees another world's pieces.
//
// A pool class derives from PoolManager<itself>, says its size in kSize and its template in
// Part(), and may hide the hooks below (WhenExhausted, MayRebuild, AfterRebuild).
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sb {

// The class-wide state of pool class P in one world: made, all slots free, on first touch.
template <class P>
struct PoolSlots {
  std::vector<Ref<GameObject>> members;
  std::vector<bool> use = std::vector<bool>(P::kSize, false);
};

template <class P>
class PoolManager : public Component {
 public:
  // The pool component of this class in the running world, or null.
  static P* Instance() { return World::Current().FindInstance<P>(); }
  static PoolSlots<P>& Slots() { return Slots(World::Current()); }
  static PoolSlots<P>& Slots(World& world);
  // `object` is the member in the slot its name gives, not merely a thing with a slot's name.
  static bool Holds(const GameObject& object);

  // First free slot from 0 up, marked in use; the member is neither activated, placed nor
  // re-parented. Null only when the pool has no member for that slot (not filled yet).
  static GameObject* GetFreeElement();
  // Frees the slot named by `name`; a name that is not a slot number of this pool changes nothing.
  static void FreeSpace(std::string_view name);
  // End of a run: every slot free, every member top-level and inactive; members destroyed with
  // their segment are replaced by copies.
  static void EraseEverything();

  // The authored template the members are copies of.
  virtual const Ref<GameObject>& Part() const = 0;

 protected:
  // Becomes Instance, or warns when the class already has one (and fills all the same).
  void Register();
  // A fresh member list of kSize copies of Part(), parked under this object.
  void Fill();

  // Hooks, hidden by a pool class that differs.
  static GameObject* WhenExhausted(PoolSlots<P>& s) { return Take(s, 0); }
  static bool MayRebuild(const PoolSlots<P>& s) { return true; }
  static void AfterRebuild(GameObject& copy) {}

  static GameObject* Take(PoolSlots<P>& s, std::size_t slot);

 private:
  static bool Alive(const Ref<GameObject>& o) { return o && !o->destroyed(); }
  static void Rebuild(PoolSlots<P>& s, std::size_t slot);
  static const GameObject* RebuildSource(const PoolSlots<P>& s);
};

template <class P>
PoolSlots<P>& PoolManager<P>::Slots(World& world) {
  if (auto* s = world.Get<PoolSlots<P>>()) return *s;
  return world.Provide(std::make_unique<PoolSlots<P>>());
}

template <class P>
void PoolManager<P>::Register() {
  P* first = world().template FindInstance<P>();
  if (first && first != this) {
    log::Warn("Warning: multiple {} ({}) in scene!", gameObject().name(), Class().name);
    return;
  }
  world().RegisterInstance(*this);
}

template <class P>
void PoolManager<P>::Fill() {
  PoolSlots<P>& s = Slots(world());
  s.members.clear();
  s.members.reserve(P::kSize);
  GameObject* part = Part().get();
  if (!part) {
    log::Error("course: {} on {} has no template; the pool stays empty", Class().name, gameObject().Path());
    return;
  }
  for (std::size_t i = 0; i < std::size_t(P::kSize); ++i) {
    GameObject& copy = world().Instantiate(*part);
    copy.transform().SetParent(&transform());
    copy.SetName(std::to_string(i));
    copy.SetActive(false);
    s.use[i] = false;
    s.members.push_back(copy.ref());
  }
}

template <class P>
GameObject* PoolManager<P>::Take(PoolSlots<P>& s, std::size_t slot) {
  if (slot >= s.members.size()) return nullptr;
  s.use[slot] = true;
  return s.members[slot].get();
}

template <class P>
bool PoolManager<P>::Holds(const GameObject& object) {
  const PoolSlots<P>& s = Slots(object.world());
  std::string_view name = object.name();
  std::size_t slot = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
  if (error != std::errc() || end != name.data() + name.size() || slot >= s.members.size()) return false;
  return s.members[slot].get() == &object;
}

template <class P>
GameObject* PoolManager<P>::GetFreeElement() {
  PoolSlots<P>& s = Slots();
  for (std::size_t i = 0; i < s.use.size(); ++i)
    if (!s.use[i]) return Take(s, i);
  return P::WhenExhausted(s);
}

template <class P>
void PoolManager<P>::FreeSpace(std::string_view name) {
  PoolSlots<P>& s = Slots();
  std::size_t slot = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
  // Recyclers hand over whatever reached them; only a member's name frees a slot.
  if (error != std::errc() || end != name.data() + name.size() || name.empty() || slot >= s.use.size()) return;
  s.use[slot] = false;
}

template <class P>
void PoolManager<P>::EraseEverything() {
  PoolSlots<P>& s = Slots();
  for (std::size_t i = 0; i < s.use.size(); ++i) {
    s.use[i] = false;
    if (i >= s.members.size()) continue;
    if (Alive(s.members[i])) {
      GameObject& m = *s.members[i];
      m.transform().DetachFromParent();
      m.SetActive(false);
    } else {
      Rebuild(s, i);
    }
  }
}

template <class P>
const GameObject* PoolManager<P>::RebuildSource(const PoolSlots<P>& s) {
  if (!s.members.empty() && Alive(s.members[0])) return s.members[0].get();
  // Member 0 itself is gone: copy the template instead, so the pool still heals.
  P* pool = Instance();
  return pool && pool->Part() ? pool->Part().get() : nullptr;
}

template <class P>
void PoolManager<P>::Rebuild(PoolSlots<P>& s, std::size_t slot) {
  if (!P::MayRebuild(s)) return;
  const GameObject* source = RebuildSource(s);
  if (!source) return;
  GameObject& copy = World::Current().Instantiate(*source);
  copy.SetName(std::to_string(slot));
  s.members[slot] = copy.ref();
  copy.SetActive(false);
  P::AfterRebuild(copy);
}

}  // namespace sb
