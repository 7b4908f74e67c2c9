#pragma once
// A scene object: name, tag, layer, its own active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace sb {

class World;
class ClassInfo;

class GameObject : public Handled {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from Destroy until the end of the frame, when the object goes away.
  bool destroyed() const { return destroyed_; }

  template <class T>
  T& AddComponent() {
    static_assert(!std::is_abstract_v<T>, "an abstract class cannot be added");
    return static_cast<T&>(*AddComponent(T::StaticClass()));
  }
  // Asserts that the class can be created (it is not abstract); nullptr when it cannot.
  Component* AddComponent(const ClassInfo& cls);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view className) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by slash-separated names ("Panel/Button"); nullptr when absent.
  GameObject* Find(std::string_view path) const;
  // Asserts below childCount(); nullptr past it.
  GameObject* GetChild(std::size_t i) const {
    Transform* t = transform_.GetChild(i);
    return t ? &t->gameObject() : nullptr;
  }
  std::size_t childCount() const { return transform_.childCount(); }
  GameObject* parent() const;
  // "Root/Child/Leaf", for messages.
  std::string Path() const;
  Ref<GameObject> ref() { return Ref<GameObject>(this); }

  // Bumped each time the object leaves the active hierarchy; tasks started before that stop.
  uint32_t deactivationCount() const { return deactivations_; }

 private:
  friend class World;
  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true. No method of this class writes it; the friend
  // World can.
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool awakened_ = false;
  uint32_t deactivations_ = 0;
  Transform transform_;
  // Declared after transform_, so components are destroyed while the transform still exists.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Ends the search of the whole branch, not just of this object.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  // Matches are appended and out is never cleared, so a caller can gather several trees into one
  // list.
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace sb
