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

}  // namespace sb::gen
