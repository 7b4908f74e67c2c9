#pragma once
// How render resources and particle settings are written in scene files, for component fields:
//   a mesh by name ("rounded_box"), a material by name ("Choco", from the "materials" section),
//   a float range as a number or [min, max], a burst as { "time": 0, "count": 30 }.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sb {

struct MeshReference {
  std::string name;
  std::shared_ptr<const Mesh> mesh;
};

// U(min, max), both ends included.
struct FloatRange {
  float min = 0.f;
  float max = 0.f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0.f;  // seconds into the system's duration
  int count = 10;
};

template <>
struct FieldCodec<MeshReference> {
  static void Read(MeshReference& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<FloatRange> {
  static void Read(FloatRange& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<ParticleBurst> {
  static void Read(ParticleBurst& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace sb
