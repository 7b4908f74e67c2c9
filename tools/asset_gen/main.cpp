// Writes the game's own sounds (WAV) and sprites (PNG) into a folder laid out like assets/:
//   sb_asset_gen <out>   ->   <out>/sounds/<name>.wav, <out>/sprites/<name>.png
//   sb_asset_gen --icons <out>   ->   <out>/icon-<size>.png (16 to 512), icon-maskable-512.png
// Run by the build; nothing it makes is committed.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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
  Signal signal = recipe.loop ? Mastering::FinishLoop(recipe.make(), target, recipe.loopPeak)
                              : Mastering::Finish(recipe.make(), target);
  sb::PcmData pcm{kSampleRate, 1, {}};
  pcm.samples.reserve(signal.size());
  for (float s : signal.samples()) pcm.samples.push_back(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
  std::vector<uint8_t> bytes = sb::WavCodec::Encode(pcm);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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

// The icon in colour: the tile, and the white blade on it (at 80 % for a maskable icon).
bool WriteIcon(const fs::path& file, const IconRecipe& recipe) {
  const int n = recipe.size;
  const float pixel = 2.f / float(n);
  const float bladeScale = recipe.maskable ? 0.8f : 1.f;
  std::vector<uint8_t> rgba(std::size_t(n) * n * 4, 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      glm::vec2 p((float(x) + 0.5f) * pixel - 1.f, 1.f - (float(y) + 0.5f) * pixel);
      float tile = std::clamp(0.5f - IconTile(p, recipe.maskable) / pixel, 0.f, 1.f);
      float blade = std::clamp(0.5f - IconBlade(p / bladeScale) * bladeScale / pixel, 0.f, 1.f);
      uint8_t* out = &rgba[(std::size_t(y) * n + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = uint8_t(std::lround(kIconTileRgb[c] + (255.f - kIconTileRgb[c]) * blade));
      out[3] = uint8_t(std::lround(std::max(tile, blade) * 255.f));
    }
  }
  return stbi_write_png(file.string().c_str(), n, n, 4, rgba.data(), n * 4) != 0;
}

int WriteIcons(const fs::path& root) {
  fs::create_directories(root);
  int failures = 0;
  for (const IconRecipe& r : IconRecipes()) {
    fs::path file = root / (r.name + ".png");
    if (!WriteIcon(file, r)) std::fprintf(stderr, "asset_gen: cannot write %s\n", file.c_str()), ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder> | --icons <output folder>\n", argv[0]);
    return 2;
  }
  fs::path root = argv[1];
  fs::create_directories(root / "sounds");
  fs::create_directories(root / "sprites");
  int failures = 0;
  for (const SoundRecipe& r : SoundRecipes()) {
    fs::path file = root / "sounds" / (r.name + ".wav");
    if (!WriteSound(file, r)) std::fprintf(stderr, "asset_gen: cannot write %s\n", file.c_str()), ++failures;
  }
  for (const SpriteRecipe& r : SpriteRecipes()) {
    fs::path file = root / "sprites" / (r.name + ".png");
    if (!WriteSprite(file, r)) std::fprintf(stderr, "asset_gen: cannot write %s\n", file.c_str()), ++failures;
  }
  return failures == 0 ? 0 : 1;
}
