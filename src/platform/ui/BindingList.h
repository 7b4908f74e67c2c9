#pragma once
// The handlers of one UI event (a click, a press, a release): methods of components bound by name.
// In a scene file a single binding { "target": "Canvas:UIScript", "method": "ShowPausePanel" } or an
// array of them; null or [] for none.
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace sb {

struct BindingList {
  std::vector<MethodBinding> bindings;

  // Calls each bound method whose target still lives, in order; what a handler throws is logged.
  void Invoke() const;
  // Binds a method of `target` declared in its Reflect; asserts that there is one that takes no
  // argument, and binds nothing otherwise.
  void Add(Component& target, std::string_view method);
  bool empty() const { return bindings.empty(); }
};

template <>
struct FieldCodec<BindingList> {
  static void Read(BindingList& v, const nlohmann::json& j, LoadContext& ctx);
  static void Remap(BindingList& v, const RefRemap& map);
};

}  // namespace sb
