#pragma once
// The game's own sound effects, each a small synthesis recipe. Deterministic: the same build
// writes the same files.
#include <functional>
#include <string>
#include <vector>

#include "Mastering.h"
#include "Signal.h"

namespace sb::gen {

struct SoundRecipe {
  std::string name;  // file name without ".wav"
  std::function<Signal()> make;
  // LU above the common loudness, for clips that the game plays at a low volume.
  float boost = 0.f;
  // A loop (the music): levelled by its integrated loudness, its ends left as they are, its
  // peaks held under `loopPeak` dBTP.
  bool loop = false;
  float loopPeak = 0.f;
};

std::vector<SoundRecipe> SoundRecipes();

}  // namespace sb::gen
