#pragma once
// The game's own sprites: white shapes on transparency, tinted by the UI's image colour.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace sb::gen {

struct SpriteRecipe {
  std::string name;  // file name without ".png"
  int size;          // square, in pixels
  // Signed distance at p, where the image spans -1..1 on both axes, y up.
  std::function<float(glm::vec2)> shape;
};

std::vector<SpriteRecipe> SpriteRecipes();

// The app's icon, for the browser build's home screen and the desktop's icon theme and window: a
// white blade over a candy-pink tile.
// `maskable` fills the whole square and keeps the blade inside the middle 80 % circle, which is
// all a launcher's mask is sure to show.
struct IconRecipe {
  std::string name;  // file name without ".png"
  int size;
  bool maskable;
};
std::vector<IconRecipe> IconRecipes();
// The blade's signed distance (inside < 0), over -1..1, y up.
float IconBlade(glm::vec2 p);
// The tile's signed distance: a rounded square, or the whole square when maskable.
float IconTile(glm::vec2 p, bool maskable);
inline constexpr unsigned char kIconTileRgb[3] = {0xff, 0x6f, 0xa5};

}  // namespace sb::gen
