// compare_images A.png B.png MAX_MEAN MAX_OFF_FRACTION: exit 0 when the two pictures have the same
// size, their mean channel difference is at most MAX_MEAN (0..255) and at most MAX_OFF_FRACTION of
// the pixels differ by more than 16 in some channel. Prints the figures either way.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Pixels = std::unique_ptr<stbi_uc, decltype(&stbi_image_free)>;

Pixels Load(const char* path, int& w, int& h) {
  int channels = 0;
  Pixels p(stbi_load(path, &w, &h, &channels, 4), &stbi_image_free);
  if (!p) std::fprintf(stderr, "compare_images: cannot read %s: %s\n", path, stbi_failure_reason());
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: compare_images A.png B.png MAX_MEAN MAX_OFF_FRACTION\n");
    return 2;
  }
  int wa = 0, ha = 0, wb = 0, hb = 0;
  Pixels a = Load(argv[1], wa, ha), b = Load(argv[2], wb, hb);
  if (!a || !b) return 2;
  if (wa != wb || ha != hb) {
    std::fprintf(stderr, "compare_images: sizes differ: %dx%d and %dx%d\n", wa, ha, wb, hb);
    return 1;
  }
  double sum = 0;
  long off = 0, pixels = long(wa) * ha;
  for (long i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
      int d = std::abs(int(a.get()[i * 4 + c]) - int(b.get()[i * 4 + c]));
      sum += d;
      worst = d > worst ? d : worst;
    }
    off += worst > 16;
  }
  double mean = sum / double(pixels * 4), fraction = double(off) / double(pixels);
  std::printf("mean difference %.4f, pixels off %ld of %ld (%.5f)\n", mean, off, pixels, fraction);
  return mean <= std::atof(argv[3]) && fraction <= std::atof(argv[4]) ? 0 : 1;
}
