#pragma once
// Reflection: each component class declares once, in `static void Reflect(ClassBuilder<T>&)`, its
// execution order, its authored fields (read from scene files, copied and remapped by Instantiate)
// and its methods callable by name (delayed calls, UI bindings).
// Only the declarations of the JSON library come in here: a component's header stays light, and
// the codecs that read JSON live in source files.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {

class Component;
class GameObject;
class LoadContext;

// Maps objects and components of a template to their copies during Instantiate.
class RefRemap {
 public:
  void Add(const GameObject* from, GameObject* to) { objects_[from] = to; }
  void Add(const Component* from, Component* to) { components_[from] = to; }
  GameObject* Map(GameObject* o) const;
  Component* Map(Component* c) const;

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component&, const RefRemap&)> remap;  // empty when the field holds no reference
  std::function<const void*(const Component&)> address;    // where the field lies in a component
  // Only for a field the game cannot run without: whether it leads somewhere. A scene that leaves
  // a required field empty is refused at load.
  std::function<bool(const Component&)> isSet;
  bool required() const { return bool(isSet); }
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;              // empty for a method that takes an integer
  std::function<void(Component&, int)> callWithInt;  // a handler given its binding's "argument"
  bool takesInt() const { return bool(callWithInt); }
};

class ClassInfo {
 public:
  std::string name;
  int order = 0;  // execution order: lower runs first within a phase
  // Screens: the class's tasks and delayed calls keep real time while the world's time is scaled.
  bool realTime = false;
  // Whether the class overrides Update / FixedUpdate; the world calls only those that do.
  bool hasUpdate = true;
  bool hasFixedUpdate = true;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

// How a field type is read from JSON and remapped on copy. Modules specialise it for their own
// resource types (meshes, materials, clips). Remap is optional.
template <class F, class Enable = void>
struct FieldCodec;

template <class F, class = void>
struct HasRemap : std::false_type {};
template <class F>
struct HasRemap<F, std::void_t<decltype(FieldCodec<F>::Remap(std::declval<F&>(), std::declval<const RefRemap&>()))>>
    : std::true_type {};

// Whether a value of the type can be tested for being empty (references can).
template <class F, class = void>
struct HasIsSet : std::false_type {};
template <class F>
struct HasIsSet<F, std::void_t<decltype(FieldCodec<F>::IsSet(std::declval<const F&>()))>> : std::true_type {};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}
  ClassBuilder& Order(int order) {
    info_.order = order;
    return *this;
  }
  ClassBuilder& RealTime() {
    info_.realTime = true;
    return *this;
  }
  template <class F, class Owner>
  ClassBuilder& Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(static_cast<T&>(c).*member, j, ctx);
    };
    f.address = [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); };
    if constexpr (HasRemap<F>::value) {
      f.remap = [member](Component& c, const RefRemap& map) { FieldCodec<F>::Remap(static_cast<T&>(c).*member, map); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // An authored reference the game cannot run without (a template a builder copies, say).
  template <class F, class Owner>
  ClassBuilder& Required(std::string name, F Owner::*member) {
    static_assert(HasIsSet<F>::value, "only references (and lists of them) can be required");
    Field(std::move(name), member);
    info_.fields.back().isSet = [member](const Component& c) {
      return FieldCodec<F>::IsSet(static_cast<const T&>(c).*member);
    };
    return *this;
  }
  template <class Owner>
  ClassBuilder& Method(std::string name, void (Owner::*method)()) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.methods.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }, {}});
    return *this;
  }
  // A handler that takes one integer: UI bindings pass it (a row of buttons sharing one handler).
  template <class Owner>
  ClassBuilder& Method(std::string name, void (Owner::*method)(int)) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.methods.push_back(
        {std::move(name), {}, [method](Component& c, int argument) { (static_cast<T&>(c).*method)(argument); }});
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T>
ClassInfo BuildClassInfo(const char* name) {
  ClassInfo info;
  info.name = name;
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>)
      info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
  }
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  ClassBuilder<T> builder(info);
  if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
  return info;
}

// Component classes by name, for scene files. Adding a class twice is harmless.
class ClassRegistry {
 public:
  static void Add(const ClassInfo& info);
  template <class T>
  static void Add() {
    Add(T::StaticClass());
  }
  static const ClassInfo* Find(std::string_view name);
};

}  // namespace sb

// Inside a component class: its class information and the override that returns it.
#define SB_COMPONENT(Type)                                                 \
 public:                                                                   \
  static const ::sb::ClassInfo& StaticClass() {                            \
    static const ::sb::ClassInfo info = ::sb::BuildClassInfo<Type>(#Type); \
    return info;                                                           \
  }                                                                        \
  const ::sb::ClassInfo& Class() const override { return StaticClass(); }  \
                                                                           \
 private:

// The codecs of the plain field types (numbers, strings, vectors, colours, references) live with
// the scene reader; any class that reflects fields needs them.
#include "platform/core/Scene.h"
