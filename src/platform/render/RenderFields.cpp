/*
 * Turns JSON values into the field types that render components use, checking a value's shape
 * before converting it and telling ctx.Fail what was expected. Mesh names resolve through one
 * shared library, while material names resolve through the library of the world being loaded. A
 * material therefore has to be in that library before a field that names it is read.
 */
#include "platform/render/RenderFields.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"

namespace sb {

namespace {
std::string KnownMeshes() {
  std::string list;
  for (const std::string& name : MeshLibrary::Shared().names()) list += (list.empty() ? "" : ", ") + name;
  return list;
}
}  // namespace

void FieldCodec<MeshReference>::Read(MeshReference& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("a mesh name (" + KnownMeshes() + ")");
  std::string name = j.get<std::string>();
  auto mesh = MeshLibrary::Shared().Find(name);
  if (!mesh) ctx.Fail("a mesh name (" + KnownMeshes() + "), got \"" + name + "\"");
  v = {name, mesh};
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const nlohmann::json& j,
                                                 LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("a material name from the \"materials\" section");
  std::string name = j.get<std::string>();
  v = MaterialLibrary::Of(ctx.world()).Find(name);
  if (!v) ctx.Fail("a material declared in the \"materials\" section, got \"" + name + "\"");
}

void FieldCodec<FloatRange>::Read(FloatRange& v, const nlohmann::json& j, LoadContext& ctx) {
  // A single number fills both ends, so 0.15 becomes min 0.15 and max 0.15, while [0.6, 1.2] keeps
  // its two ends.
  if (j.is_number()) return void(v = FloatRange(j.get<float>()));
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ctx.Fail("a number or a range [min, max]");
  v = FloatRange(j[0].get<float>(), j[1].get<float>());
  if (v.min > v.max) ctx.Fail("a range [min, max] with min <= max");
}

void FieldCodec<ParticleBurst>::Read(ParticleBurst& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("a burst { \"time\": seconds, \"count\": particles }");
  // Keys may come in any order, and one left out keeps the value v came in with.
  for (auto& [key, value] : j.items()) {
    LoadContext::Scope s(ctx, key);
    if (key == "time")
      FieldCodec<float>::Read(v.time, value, ctx);
    else if (key == "count")
      FieldCodec<int>::Read(v.count, value, ctx);
    else
      ctx.Fail("time or count");
  }
  if (v.count < 0) ctx.Fail("a burst count of 0 or more");
}

}  // namespace sb
