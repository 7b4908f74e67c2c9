#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sb {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GameObject* p = parent();
  // A root has no parent to switch it off, so it is treated as having an active one.
  world_.RefreshActive(*this, p ? p->activeInHierarchy_ : true);
}

void GameObject::SetLayer(int layer) {
  SB_ASSERT(layer >= 0 && layer <= 31, "GameObject::SetLayer: a layer is 0..31");
  // The range is tested again because an assert handler may return; a bad layer then changes
  // nothing.
  if (layer < 0 || layer > 31 || layer_ == layer) return;
  layer_ = layer;
  transform_.NotifyWatchers();
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
  SB_ASSERT(cls.create, "GameObject::AddComponent: the class is abstract and cannot be created");
  if (!cls.create) return nullptr;
  std::unique_ptr<Component> made = cls.create();
  Component& c = *made;
  world_.AttachComponent(*this, std::move(made));
  if (activeInHierarchy_) world_.OnComponentEnabledChanged(c);
  return &c;
}

Component* GameObject::GetComponent(std::string_view className) const {
  for (auto& c : components_)
    if (c->Class().name == className) return c.get();
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : transform_.children()) {
    GameObject& o = child->gameObject();
    if (o.name_ != head) continue;
    if (slash == std::string_view::npos) return &o;
    // Siblings may share a name. When the rest of the path is not under this one, the loop goes on
    // to the next match.
    if (GameObject* found = o.Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->gameObject() : nullptr;
}

std::string GameObject::Path() const {
  GameObject* p = parent();
  return p ? p->Path() + "/" + name_ : name_;
}

}  // namespace sb
