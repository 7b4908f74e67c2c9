#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "Biquad.h"
#include "Loudness.h"
#include "SoundRecipes.h"
#include "platform/audio/WavCodec.h"

namespace sb::gen {
namespace {

// Every one-shot recipe made and finished once for the whole suite.
const std::map<std::string, std::pair<Signal, float>>& Finished() {
  static const auto all = [] {
    std::map<std::string, std::pair<Signal, float>> m;
    for (const SoundRecipe& r : SoundRecipes()) {
      if (r.loop) continue;
      MasterTarget target;
      target.boost = r.boost;
      m.emplace(r.name, std::pair{Mastering::Finish(r.make(), target), r.boost});
    }
    return m;
  }();
  return all;
}

// The music as the build wrote it (made and finished as every sound is, by sb_asset_gen).
Signal WrittenMusic() {
  std::ifstream in(std::string(SB_BUILD_DIR) + "/assets/generated/sounds/music_loop.wav", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PcmData pcm = WavCodec::Decode(bytes);
  Signal s = Signal::OfSamples(pcm.samples.size());
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) s[i] = float(pcm.samples[i]) / 32768.f;
  return s;
}

TEST(SoundRecipesTest, TheMusicLoopsWithoutASeamUnderTheEffectsLevel) {
  const std::vector<SoundRecipe> recipes = SoundRecipes();
  auto recipe = std::find_if(recipes.begin(), recipes.end(), [](const SoundRecipe& r) { return r.loop; });
  ASSERT_NE(recipe, recipes.end());
  ASSERT_EQ(recipe->name, "music_loop");
  MasterTarget target;
  const Signal s = WrittenMusic();
  // Eight bars at 105 beats a minute, to the sample.
  EXPECT_EQ(s.size(), std::size_t(kSampleRate) * 60 / 105 * 32);
  LoudnessReport r = Loudness::Measure(s.samples(), kSampleRate);
  EXPECT_NEAR(r.integrated, target.loudness + recipe->boost, 0.3);
  EXPECT_LE(r.truePeak, recipe->loopPeak + 0.05) << "16-bit rounding aside";
  EXPECT_LT(r.momentaryMax, target.loudness - 3.0) << "the loudest moment of the music stays under the effects";
  // Across the seam the wave moves as it does from sample to sample elsewhere (within the 99th
  // percentile of steps): the last bar's tails were written on into the first.
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
  EXPECT_LE(std::abs(s[0] - s[s.size() - 1]), steps[steps.size() * 99 / 100]);
  EXPECT_GT(std::abs(s[0]) + std::abs(s[s.size() - 1]), 0.f) << "it does not merely fade to silence at its ends";
}

TEST(SoundRecipesTest, EveryClipSitsAtItsLoudnessUnderTheCeilingWithSilentEdges) {
  MasterTarget target;
  for (const auto& [name, clip] : Finished()) {
    const auto& [s, boost] = clip;
    SCOPED_TRACE(name);
    ASSERT_GT(s.seconds(), 0.04f);
    ASSERT_LT(s.seconds(), 3.f);
    for (float v : s.samples()) ASSERT_TRUE(std::isfinite(v));
    double loudness = Loudness::MomentaryMax(s.samples(), kSampleRate);
    double peak = 20.0 * std::log10(Loudness::TruePeak(s.samples()));
    EXPECT_LE(peak, target.truePeakCeiling + 1e-3);
    // A clip may fall short of a boosted level only because the ceiling stopped it.
    if (boost > 0.f)
      EXPECT_LE(loudness, target.loudness + boost + 0.3);
    else
      EXPECT_NEAR(loudness, target.loudness, 0.5);
    EXPECT_LT(std::abs(s[0]), 1e-3f);
    EXPECT_LT(std::abs(s[s.size() - 1]), 1e-3f);
  }
}

TEST(SoundRecipesTest, TheSameBuildWritesTheSameSamples) {
  std::vector<SoundRecipe> a = SoundRecipes(), b = SoundRecipes();
  ASSERT_EQ(a.size(), b.size());
  // Both lists are built separately and each sampled recipe is made again from scratch, so state
  // carried over from one make() to the next would show as a difference. Taking every fifth recipe
  // keeps the test short.
  for (std::size_t i = 0; i < a.size(); i += 5) EXPECT_EQ(a[i].make().samples(), b[i].make().samples()) << a[i].name;
}

TEST(SoundRecipesTest, EveryClipTheScenesNameIsGenerated) {
  std::set<std::string> names;
  for (const SoundRecipe& r : SoundRecipes()) EXPECT_TRUE(names.insert(r.name).second) << "twice: " << r.name;
  const std::regex clip("generated/sounds/([a-z0-9_]+)\\.wav");
  int found = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::string(SB_TEST_ASSET_DIR) + "/scene")) {
    std::ifstream in(file.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), clip), end; m != end; ++m, ++found)
      EXPECT_TRUE(names.count((*m)[1])) << file.path() << " names " << (*m)[0];
  }
  // Guards against passing on nothing: without it, a pattern that matched no text would make no
  // name check at all.
  EXPECT_GT(found, 20);
}

// Energy in octave bands from 125 Hz to 8 kHz, as shares of the whole: a coarse picture of timbre.
std::vector<double> Bands(const Signal& s) {
  std::vector<double> e;
  double total = 0;
  // Doubling from 125 to 8000 gives seven bands.
  for (float hz = 125.f; hz <= 8000.f; hz *= 2.f) {
    Biquad band(Biquad::Kind::BandPass, hz, 1.4f);
    double sum = 0;
    for (float v : s.samples()) {
      double y = band.Process(v);
      sum += y * y;
    }
    e.push_back(sum);
    total += sum;
  }
  // Dividing by the total removes loudness from the picture. The small addend keeps the logarithm
  // finite: an empty band reads -6, one holding all the energy about 0.
  for (double& v : e) v = std::log10(v / total + 1e-6);
  return e;
}

TEST(SoundRecipesTest, EachMaterialSoundsLikeItselfAndNotLikeAnother) {
  // Every cut variant lies nearer its own material's average timbre than any other material's.
  const std::vector<std::string> kinds = {"cut_choco", "cut_marm", "cut_waffle", "cut_kinder", "cut_chupa"};
  std::map<std::string, std::vector<std::vector<double>>> variants;
  for (const auto& [name, clip] : Finished())
    for (const std::string& k : kinds)
      if (name.rfind(k + "_", 0) == 0) variants[k].push_back(Bands(clip.first));
  std::map<std::string, std::vector<double>> mean;
  for (const auto& [k, list] : variants) {
    ASSERT_GE(list.size(), 3u) << k;
    std::vector<double> m(list[0].size(), 0.0);
    for (const auto& v : list)
      for (std::size_t i = 0; i < v.size(); ++i) m[i] += v[i] / double(list.size());
    mean[k] = m;
  }
  auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
  };
  for (const auto& [k, list] : variants) {
    for (std::size_t v = 0; v < list.size(); ++v) {
      std::string nearest;
      // The empty check comes first, so mean[nearest] looks up only names already taken from the
      // map and inserts nothing while the loop walks it.
      for (const auto& [other, m] : mean)
        if (nearest.empty() || distance(list[v], m) < distance(list[v], mean[nearest])) nearest = other;
      EXPECT_EQ(nearest, k) << k << " variant " << v + 1;
    }
  }
}

TEST(SoundRecipesTest, VariantsOfAKindDiffer) {
  const auto& all = Finished();
  for (std::string a : {"cut_choco_1", "cut_marm_1", "cut_waffle_1", "cut_kinder_1", "cut_chupa_1", "plop_1"}) {
    std::string b = a.substr(0, a.size() - 1) + "2";
    const Signal& x = all.at(a).first;
    const Signal& y = all.at(b).first;
    // Normalised correlation over the shared length: 1 means the same waveform at any volume. The
    // absolute value makes an inverted copy count as the same too.
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
      xy += x[i] * y[i], xx += x[i] * x[i], yy += y[i] * y[i];
    EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy), 0.9) << a << " and " << b;
  }
}

}  // namespace
}  // namespace sb::gen
