#pragma once
// The game's own sound effects, each a small synthesis recipe. Deterministic: the same build
// writes the same files.
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace sb::gen {

struct SoundRecipe {
  std::string name;  // file name without ".wav"
  std::function<Signal()> make;
};

std::vector<SoundRecipe> SoundRecipes();

}  // namespace sb::gen
