#include "platform/ui/BindingList.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/World.h"

namespace sb {

namespace {

void Call(const MethodBinding& b) {
  Component* c = b.target.get();
  if (!c || !b.method || c->gameObject().destroyed()) return;
  // A handler is a callback like any other: its component gets its Start first.
  if (c->isActiveAndEnabled()) c->world().PrepareCallback(*c);
  Guarded(*c, b.method->name.c_str(), [&] { b.Invoke(); });
}

}  // namespace

void BindingList::Invoke() const {
  // By index and by copy: a handler may add bindings to this very list.
  std::size_t count = bindings.size();
  for (std::size_t i = 0; i < count && i < bindings.size(); ++i) {
    MethodBinding b = bindings[i];
    Call(b);
  }
}

void BindingList::Add(Component& target, std::string_view method) {
  const MethodInfo* m = target.Class().FindMethod(method);
  SB_ASSERT(m, "BindingList::Add: the class declares no method of that name in its Reflect; nothing is bound");
  if (!m) return;
  SB_ASSERT(!m->takesInt(), "BindingList::Add: the method takes an argument, which only a scene's binding gives");
  if (m->takesInt()) return;
  bindings.push_back({Ref<Component>(&target), m});
}

void FieldCodec<BindingList>::Read(BindingList& v, const nlohmann::json& j, LoadContext& ctx) {
  v.bindings.clear();
  if (j.is_null()) return;
  if (j.is_object()) {
    v.bindings.resize(1);
    FieldCodec<MethodBinding>::Read(v.bindings[0], j, ctx);
    return;
  }
  if (!j.is_array())
    ctx.Fail("a binding {\"target\": \"Object:Class\", \"method\": \"Name\"}, an array of them or null");
  // Sized before reading: each binding is completed later through its address.
  v.bindings.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    FieldCodec<MethodBinding>::Read(v.bindings[i], j[i], ctx);
  }
}

void FieldCodec<BindingList>::Remap(BindingList& v, const RefRemap& map) {
  for (MethodBinding& b : v.bindings) FieldCodec<MethodBinding>::Remap(b, map);
}

}  // namespace sb
