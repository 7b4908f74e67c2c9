/*
 * Turns the "materials" section of a scene file into Material objects that one world keeps by
 * name. ReadSection gets the library through Of, parses each entry into a MaterialDef and hands it
 * to Add, which builds the Material and stores it under the def's own name. Keys a def leaves out
 * keep the defaults of MaterialDef.
 */
#include "platform/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sb {

namespace {

ShaderKind ReadShader(const nlohmann::json& j, LoadContext& ctx) {
  if (j == "lit") return ShaderKind::Lit;
  if (j == "unlit") return ShaderKind::Unlit;
  // No value is returned past this point, so the function relies on Fail not returning.
  ctx.Fail("a shader kind \"lit\" or \"unlit\"");
}

SurfacePattern ReadPattern(const nlohmann::json& j, LoadContext& ctx) {
  static const std::pair<const char*, SurfacePattern> kNames[] = {
      {"none", SurfacePattern::None}, {"wood", SurfacePattern::Wood},     {"brick", SurfacePattern::Brick},
      {"rock", SurfacePattern::Rock}, {"waffle", SurfacePattern::Waffle}, {"speckle", SurfacePattern::Speckle}};
  for (const auto& [name, pattern] : kNames)
    if (j == name) return pattern;
  ctx.Fail("a pattern \"none\", \"wood\", \"brick\", \"rock\", \"waffle\" or \"speckle\"");
}

MaterialDef ReadMaterial(const std::string& name, const nlohmann::json& j, LoadContext& ctx) {
  MaterialDef def;
  def.name = name;
  // A bare value is taken as the colour alone, so the short form leaves shader and surface at
  // their defaults.
  if (!j.is_object()) {
    FieldCodec<Color>::Read(def.color, j, ctx);
    return def;
  }
  for (auto& [key, value] : j.items()) {
    // Lives until the end of the iteration, so a failure in any branch below happens inside this
    // key's scope.
    LoadContext::Scope s(ctx, key);
    if (key == "color")
      FieldCodec<Color>::Read(def.color, value, ctx);
    else if (key == "shader")
      def.shader = ReadShader(value, ctx);
    else if (key == "transparent")
      FieldCodec<bool>::Read(def.transparent, value, ctx);
    else if (key == "specular")
      FieldCodec<float>::Read(def.surface.specular, value, ctx);
    else if (key == "shininess")
      FieldCodec<float>::Read(def.surface.shininess, value, ctx);
    else if (key == "pattern")
      def.surface.pattern = ReadPattern(value, ctx);
    else if (key == "patternScale")
      FieldCodec<float>::Read(def.surface.patternScale, value, ctx);
    else if (key == "patternShift")
      FieldCodec<float>::Read(def.surface.patternShift, value, ctx);
    else
      ctx.Fail("one of color, shader, transparent, specular, shininess, pattern, patternScale, patternShift");
  }
  return def;
}

}  // namespace

MaterialLibrary& MaterialLibrary::Of(World& world) {
  if (auto* library = world.Get<MaterialLibrary>()) return *library;
  return world.Provide(std::make_unique<MaterialLibrary>());
}

// Runs after materials_ is constructed, as Add writes to that map. default_ holds this first
// material even if a later Add reuses its name.
MaterialLibrary::MaterialLibrary() : default_(Add(MaterialDef{})) {}

std::shared_ptr<Material> MaterialLibrary::Add(MaterialDef def) {
  // Copied first, because the next line moves def away and its name with it.
  std::string name = def.name;
  auto material = std::make_shared<Material>(std::move(def));
  materials_[name] = material;
  return material;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

void MaterialLibrary::ReadSection(const nlohmann::json& section, LoadContext& ctx) {
  if (!section.is_object()) ctx.Fail("an object of materials by name");
  MaterialLibrary& library = Of(ctx.world());
  for (auto& [name, value] : section.items()) {
    LoadContext::Scope s(ctx, name);
    // Entries are added one by one as they are read, so those before a failing entry are already
    // in the library.
    library.Add(ReadMaterial(name, value, ctx));
  }
}

}  // namespace sb
