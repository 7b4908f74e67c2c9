// Writes the game's own sounds (WAV) and sprites (PNG) into a folder laid out like assets/:
//   sb_asset_gen <out>   ->   <out>/sounds/<name>.wav, <out>/sprites/<name>.png
// Run by the build; nothing it makes is committed.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Mastering.h"
#include "SoundRecipes.h"
#include "SpriteRecipes.h"
#include "platform/audio/WavCodec.h"

namespace fs = std::filesystem;
using namespace sb::gen;

namespace {

bool WriteSound(const fs::path& file, const SoundRecipe& recipe) {
  MasterTarget target;
  target.boost = recipe.boost;
  Signal signal = Mastering::Finish(recipe.make(), target);
  sb::PcmData pcm{kSampleRate, 1, {}};
  pcm.samples.reserve(signal.size());
  // Clamping first keeps the result within int16_t: 1 becomes 32767 and -1 becomes -32767.
  for (float s : signal.samples()) pcm.samples.push_back(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
  std::vector<uint8_t> bytes = sb::WavCodec::Encode(pcm);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open leaves the stream in a failed state in which write does nothing, so this check
  // covers the open as well.
  return bool(out);
}

bool WriteSprite(const fs::path& file, const SpriteRecipe& recipe) {
  const int n = recipe.size;
  // Width of one pixel in shape units: 2 / 128 = 0.0156 for a 128-pixel sprite.
  const float pixel = 2.f / float(n);
  // Every channel starts at 255 and only alpha is overwritten below, so the colour stays white
  // even where the pixel is transparent.
  std::vector<uint8_t> rgba(std::size_t(n) * n * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Samples the pixel's centre. Rows are stored from the top down while y points up, hence the
      // flipped sign.
      glm::vec2 p((float(x) + 0.5f) * pixel - 1.f, 1.f - (float(y) + 0.5f) * pixel);
      // Blends over one pixel's width across the edge: a distance of 0 gives 0.5, half a pixel
      // inside gives 1 and half a pixel outside gives 0.
      float coverage = std::clamp(0.5f - recipe.shape(p) / pixel, 0.f, 1.f);
      rgba[(std::size_t(y) * n + x) * 4 + 3] = uint8_t(std::lround(coverage * 255.f));
    }
  }
  return stbi_write_png(file.string().c_str(), n, n, 4, rgba.data(), n * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  fs::path root = argv[1];
  fs::create_directories(root / "sounds");
  fs::create_directories(root / "sprites");
  int failures = 0;
  for (const SoundRecipe& r : SoundRecipes()) {
    fs::path file = root / "sounds" / (r.name + ".wav");
    // The comma keeps the count under the if. A failure does not stop the loop; it only makes the
    // exit code 1.
    if (!WriteSound(file, r)) std::fprintf(stderr, "asset_gen: cannot write %s\n", file.c_str()), ++failures;
  }
  for (const SpriteRecipe& r : SpriteRecipes()) {
    fs::path file = root / "sprites" / (r.name + ".png");
    if (!WriteSprite(file, r)) std::fprintf(stderr, "asset_gen: cannot write %s\n", file.c_str()), ++failures;
  }
  return failures == 0 ? 0 : 1;
}
