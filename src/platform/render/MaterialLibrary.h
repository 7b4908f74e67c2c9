#pragma once
// The materials of one world, by name, as the scene file's "materials" section declares them:
//
//   "materials": {
//     "Choco": { "color": "#6b3a1f" },
//     "Glow":  { "color": [1, 0.9, 0.5, 0.6], "shader": "unlit", "transparent": true },
//     "Plain": "#ffffff",
//     "Candy": { "color": "#ff6fa3", "specular": 0.9, "shininess": 70 },
//     "Table": { "color": "#c99a66", "pattern": "wood", "patternScale": 1.4 }
//   }
//
// "shader" is "lit" (default) or "unlit". A lit surface has a highlight ("specular" strength,
// "shininess" exponent) and may carry a procedural "pattern": "wood", "brick", "rock", "waffle"
// or "speckle", sized by "patternScale" (cells per unit) and moved by "patternShift" (cells). "Default" (white, lit)
// always exists.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/render/Material.h"

namespace sb {

class LoadContext;
class World;

class MaterialLibrary {
 public:
  // The world's library, made on first use.
  static MaterialLibrary& Of(World& world);

  MaterialLibrary();
  // Adds a material; one of the same name is replaced (renderers holding the old one keep it).
  std::shared_ptr<Material> Add(MaterialDef def);
  // The material, or null when none has this name.
  std::shared_ptr<Material> Find(std::string_view name) const;
  const std::shared_ptr<Material>& defaultMaterial() const { return default_; }
  // Every material by name, the default one among them.
  const std::map<std::string, std::shared_ptr<Material>, std::less<>>& materials() const { return materials_; }

  // Reads the "materials" section of a scene file (registered by RegisterRenderModule).
  static void ReadSection(const nlohmann::json& section, LoadContext& ctx);

 private:
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::shared_ptr<Material> default_;  // after materials_: made by Add in the constructor
};

}  // namespace sb
