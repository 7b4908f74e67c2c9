#pragma once
// A material: a shader kind and named colour properties, "_Color" being the one every shader
// uses. Materials are shared by the renderers that name them; changing a shared one changes them
// all, which is why per-object colours go through a PropertyBlock instead.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace sb {

struct MaterialDef {
  std::string name = "Default";
  Color color;
  ShaderKind shader = ShaderKind::Lit;
  bool transparent = false;  // alpha blended, drawn after the opaque meshes
  Surface surface{};
};

class Material {
 public:
  explicit Material(MaterialDef def = {});

  const std::string& name() const { return name_; }
  ShaderKind shader() const { return shader_; }
  bool transparent() const { return transparent_; }
  const Surface& surface() const { return surface_; }
  void SetSurface(const Surface& surface) { surface_ = surface; }

  // Sets a colour property, adding it if new.
  void SetColor(std::string_view property, Color c);
  // The property's colour; transparent black when the material has no such property.
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  // A copy with properties of its own, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  // Creation order, which keeps the drawing order the same from run to run.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  ShaderKind shader_;
  bool transparent_;
  Surface surface_;
  Color color_;  // "_Color", kept apart as every draw reads it
  std::vector<std::pair<std::string, Color>> others_;
  uint64_t id_;
};

}  // namespace sb
