#pragma once
// Scene files: JSON documents of objects, templates, components and their fields by name.
//
//   { "include": [ "other.json"... ], "templates": [ <object>... ], "objects": [ <object>... ],
//     <module section>: ... }
// Included files (paths relative to the main file) are read first, as if their contents stood here.
//   <object> = { "name": "Knife", "tag": "Player", "layer": 0, "active": true,
//                "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//                "components": [ { "type": "ClassName", "enabled": true, <field>: <value>... } ],
//                "children": [ <object>... ] }
// References are paths: "Canvas/PlayingZone" for a scene object, "@Knife/Blade" for one inside a
// template, "Canvas/Score:Text" for a component; null for none. A method binding is
// { "target": "Canvas:UIScript", "method": "ShowPausePanel" }.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace sb {

class World;

// A scene or data file that cannot be used: the message names the file, the place and what was expected.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  LoadContext(World& world, std::string file, std::string baseDir)
      : world_(world), file_(std::move(file)), baseDir_(std::move(baseDir)) {}

  World& world() const { return world_; }
  const std::string& file() const { return file_; }
  // Folder that relative asset paths start from.
  const std::string& baseDir() const { return baseDir_; }
  // The JSON path of the value being read ("/objects/0/components/1/speed").
  const std::string& where() const { return path_; }

  [[noreturn]] void Fail(std::string_view expected) const;
  // Runs fn once every object of the file exists (for references by path).
  void Later(std::function<void()> fn);
  void RunLater();
  // Keeps an included file's context, whose deferred work runs with this one's.
  void Adopt(std::unique_ptr<LoadContext> included);
  // Notes a component read from this file, for the check of its required fields.
  void Loaded(Component& c) { loaded_.push_back({&c, path_}); }
  // Once references are resolved: Fail()s naming the file, the object and the first required
  // field left empty.
  void CheckRequired() const;

  // Resolves a reference path; Fail()s with the current JSON path when it leads nowhere.
  GameObject* ResolveObject(const std::string& path) const;
  Component* ResolveComponent(const std::string& path, std::string_view wantedClass) const;

  // Keeps the JSON path in step while reading nested values.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.path_.size()) {
      ctx.path_ += '/';
      ctx.path_ += key;
    }
    Scope(LoadContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
    ~Scope() { ctx_.path_.resize(size_); }

   private:
    LoadContext& ctx_;
    std::size_t size_;
  };

 private:
  World& world_;
  std::string file_;
  std::string baseDir_;
  std::string path_;
  std::vector<std::function<void()>> later_;
  struct LoadedComponent {
    Component* component;
    std::string where;
  };
  std::vector<LoadedComponent> loaded_;
  std::vector<std::unique_ptr<LoadContext>> included_;
};

// A top-level section of a scene file read by a module ("materials", "physics", ...).
using SectionReader = std::function<void(const nlohmann::json&, LoadContext&)>;

class Scene {
 public:
  // Reads the file into the world. Throws SceneError; the world is then left as it was before,
  // except for objects already made, which the caller drops with the world.
  static void Load(World& world, const std::string& file);
  static void LoadText(World& world, std::string_view text, const std::string& nameForMessages,
                       const std::string& baseDir = ".");
  // Modules register their sections before any scene loads; sections are read before objects.
  static void RegisterSection(const std::string& key, SectionReader reader);
};

// Field codecs for the plain types.
template <>
struct FieldCodec<bool> {
  static void Read(bool& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<int> {
  static void Read(int& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
  static void Read(float& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
  static void Read(std::string& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
  static void Read(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& v, const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx);
  static void Remap(Ref<GameObject>& v, const RefRemap& map) { v = Ref<GameObject>(map.Map(v.get())); }
  static bool IsSet(const Ref<GameObject>& v) { return bool(v); }
};

void ReadComponentRef(Ref<Component>& v, const nlohmann::json& j, LoadContext& ctx, const ClassInfo* wanted,
                      const std::function<bool(Component*)>& fits);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    // Read into a holder that lives until the deferred resolution has run.
    auto holder = std::make_shared<Ref<Component>>();
    Ref<T>* target = &v;
    const ClassInfo* wanted = nullptr;
    if constexpr (requires { T::StaticClass(); }) wanted = &T::StaticClass();
    ReadComponentRef(*holder, j, ctx, wanted, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    ctx.Later([holder, target] { *target = holder->template As<T>(); });
  }
  static void Remap(Ref<T>& v, const RefRemap& map) {
    Component* c = v.get();
    v = Ref<T>(static_cast<T*>(map.Map(c)));
  }
  static bool IsSet(const Ref<T>& v) { return bool(v); }
};

// The length of a JSON array (Fail()s on anything else) and its elements, for codecs in headers.
std::size_t JsonArraySize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& JsonArrayElement(const nlohmann::json& j, std::size_t i);

template <class F>
struct FieldCodec<std::vector<F>> {
  static void Read(std::vector<F>& v, const nlohmann::json& j, LoadContext& ctx) {
    std::size_t n = JsonArraySize(j, ctx);
    v.clear();
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      LoadContext::Scope s(ctx, i);
      FieldCodec<F>::Read(v[i], JsonArrayElement(j, i), ctx);
    }
  }
  static void Remap(std::vector<F>& v, const RefRemap& map) {
    if constexpr (HasRemap<F>::value)
      for (auto& e : v) FieldCodec<F>::Remap(e, map);
  }
  // A required list has at least one element, and every element leads somewhere.
  static bool IsSet(const std::vector<F>& v) requires HasIsSet<F>::value {
    if (v.empty()) return false;
    for (const F& e : v)
      if (!FieldCodec<F>::IsSet(e)) return false;
    return true;
  }
};

// A method of a component, bound by name (UI controls).
struct MethodBinding {
  Ref<Component> target;
  const MethodInfo* method = nullptr;
  int argument = 0;  // passed to a method that takes an integer ("argument" in scene files)
  explicit operator bool() const { return target && method; }
  // Calls the method; false when the target is gone.
  bool Invoke() const;
};

template <>
struct FieldCodec<MethodBinding> {
  static void Read(MethodBinding& v, const nlohmann::json& j, LoadContext& ctx);
  static void Remap(MethodBinding& v, const RefRemap& map) { v.target = Ref<Component>(map.Map(v.target.get())); }
  static bool IsSet(const MethodBinding& v) { return bool(v); }
};

}  // namespace sb
