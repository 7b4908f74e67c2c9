#include "SoundRecipes.h"

#include <cmath>
#include <cstdint>

#include "Biquad.h"
#include "platform/core/Random.h"

namespace sb::gen {
namespace {

using Kind = Biquad::Kind;

uint64_t SeedOf(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a: a stable seed per sound name
  for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

float NoteHz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

Signal Noise(float seconds, Random& rng) {
  Signal s(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = rng.Range(-1.f, 1.f);
  return s;
}

// Filtered and brought back to a peak of 1, so that recipes mix parts by their gains alone
// (a narrow band of noise is otherwise far quieter than the noise it came from).
Signal Filtered(Signal s, Kind kind, float hz, float q = 0.707f) {
  Biquad f(kind, hz, q);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f.Process(s[i]);
  s.Normalize(1.f);
  return s;
}

// A sine whose frequency follows hz(t), optionally frequency-modulated at ratio × the carrier.
Signal Tone(float seconds, const std::function<float(float)>& hz, float fmRatio = 0.f, float fmIndex = 0.f) {
  Signal s(seconds);
  float phase = 0.f, modPhase = 0.f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float f = hz(float(i) / kSampleRate);
    s[i] = std::sin(phase + fmIndex * std::sin(modPhase));
    phase += 2.f * kPi * f / kSampleRate;
    modPhase += 2.f * kPi * f * fmRatio / kSampleRate;
  }
  return s;
}

Signal Steady(float seconds, float hz, float fmRatio = 0.f, float fmIndex = 0.f) {
  return Tone(
      seconds, [hz](float) { return hz; }, fmRatio, fmIndex);
}

// One crumb breaking: a few milliseconds of band-passed noise.
Signal Grain(Random& rng, float length, float hz, float q) {
  Signal g = Filtered(Noise(length, rng), Kind::BandPass, hz, q);
  g.Shape([length](float t) { return Percussive(t, 0.0005f, length / 4.f); });
  return g;
}

struct CrunchStyle {
  float length = 0.15f;  // seconds
  int grains = 10;
  float spread = 0.08f;  // seconds over which the grains fall
  float lowHz = 1500.f, highHz = 4500.f;
  float q = 1.5f;
  float grainLength = 0.012f;
  float bodyHz = 0.f;  // a low thump under the grains, 0 for none
  float bodyGain = 0.f;
  float snapGain = 0.f;  // a sharp click at the start
};

Signal Crunch(Random& rng, const CrunchStyle& st) {
  Signal s(st.length);
  if (st.snapGain > 0.f) s.Mix(Grain(rng, 0.006f, 5000.f, 0.8f), 0.f, st.snapGain);
  for (int i = 0; i < st.grains; ++i) {
    float at = st.spread * std::pow(rng.Value(), 1.5f);  // denser at the start
    float gain = rng.Range(0.3f, 1.f) * (1.f - 0.6f * at / st.spread);
    s.Mix(Grain(rng, st.grainLength * rng.Range(0.6f, 1.4f), rng.Range(st.lowHz, st.highHz), st.q), at, gain);
  }
  if (st.bodyHz > 0.f) {
    float hz = st.bodyHz * rng.Range(0.9f, 1.1f);
    Signal body = Tone(st.length, [hz](float t) { return hz * (1.f + 0.5f * std::exp(-t / 0.01f)); });
    body.Shape([](float t) { return Percussive(t, 0.002f, 0.025f); });
    s.Mix(body, 0.f, st.bodyGain);
  }
  return s;
}

Signal Plop(Random& rng) {
  float from = rng.Range(250.f, 350.f), to = from * rng.Range(2.5f, 3.2f);
  Signal s = Tone(0.12f, [from, to](float t) { return from + (to - from) * std::min(t / 0.05f, 1.f); });
  s.Shape([](float t) { return Percussive(t, 0.003f, 0.03f); });
  return s;
}

Signal Click() {
  Random rng(SeedOf("click"));
  Signal s = Steady(0.04f, 1800.f);
  s.Shape([](float t) { return Percussive(t, 0.0005f, 0.006f); });
  s.Mix(Grain(rng, 0.004f, 4000.f, 1.f), 0.f, 0.6f);
  return s;
}

Signal Thump(float seconds, float fromHz, float toHz, float decay) {
  Signal s = Tone(seconds, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t / 0.03f); });
  s.Shape([decay](float t) { return Percussive(t, 0.002f, decay); });
  return s;
}

Signal Rubble(Random& rng, float seconds, int pieces, float lowHz, float highHz) {
  Signal s(seconds);
  for (int i = 0; i < pieces; ++i)
    s.Mix(Grain(rng, rng.Range(0.01f, 0.03f), rng.Range(lowHz, highHz), 2.f), rng.Range(0.02f, seconds * 0.7f),
          rng.Range(0.2f, 0.6f));
  return s;
}

Signal BrickWall() {
  Random rng(SeedOf("wall_brick"));
  Signal s(0.35f);
  Signal hit = Filtered(Noise(0.35f, rng), Kind::LowPass, 2200.f);
  hit.Shape([](float t) { return Percussive(t, 0.001f, 0.04f); });
  s.Mix(hit);
  s.Mix(Thump(0.35f, 220.f, 110.f, 0.06f), 0.f, 0.8f);
  s.Mix(Rubble(rng, 0.35f, 14, 800.f, 3000.f), 0.f, 0.7f);
  return s;
}

Signal RockWall() {
  Random rng(SeedOf("wall_rock"));
  Signal s(0.5f);
  Signal hit = Filtered(Noise(0.5f, rng), Kind::LowPass, 900.f);
  hit.Shape([](float t) { return Percussive(t, 0.001f, 0.07f); });
  s.Mix(hit);
  s.Mix(Thump(0.5f, 140.f, 60.f, 0.12f), 0.f, 1.f);
  s.Mix(Rubble(rng, 0.5f, 10, 300.f, 1500.f), 0.f, 0.6f);
  return s;
}

Signal WoodWall() {
  Random rng(SeedOf("wall_wood"));
  Signal knock = Noise(0.004f, rng);
  Signal s(0.3f);
  s.Mix(knock);
  // Hollow wood rings at a few body resonances.
  Signal out(0.3f);
  for (auto [hz, q, gain] : {std::tuple{260.f, 12.f, 1.f}, {610.f, 15.f, 0.7f}, {1150.f, 18.f, 0.4f}}) {
    Signal band = Filtered(s, Kind::BandPass, hz, q);
    out.Mix(band, 0.f, gain);
  }
  out.Shape([](float t) { return Percussive(t, 0.0005f, 0.06f); });
  out.Mix(Thump(0.3f, 180.f, 120.f, 0.04f), 0.f, 0.5f);
  return out;
}

Signal Whoosh() {
  Random rng(SeedOf("whoosh"));
  const float length = 0.55f;
  Signal s = Noise(length, rng);
  Biquad band(Kind::BandPass, 500.f, 1.2f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kSampleRate;
    band.Tune(400.f + 2200.f * Hump(t, length), 1.2f);
    s[i] = band.Process(s[i]);
  }
  s.Shape([length](float t) { return Hump(t, length) * Hump(t, length); });
  return s;
}

Signal BagThud() {
  Random rng(SeedOf("bag_thud"));
  Signal s = Thump(0.3f, 120.f, 55.f, 0.07f);
  Signal cloth = Filtered(Noise(0.3f, rng), Kind::LowPass, 600.f);
  cloth.Shape([](float t) { return Percussive(t, 0.004f, 0.05f); });
  s.Mix(cloth, 0.f, 0.8f);
  return s;
}

Signal Falling() {
  Random rng(SeedOf("falling"));
  Signal s = Rubble(rng, 0.45f, 12, 500.f, 2500.f);
  s.Shape([](float t) { return 1.f - t / 0.45f; });
  return s;
}

// A bell-like note: FM with a non-integer ratio, brightness falling as it rings.
Signal Bell(int midi, float seconds, float decay) {
  Signal s = Steady(seconds, NoteHz(midi), 3.5f, 1.2f);
  s.Mix(Steady(seconds, NoteHz(midi) * 2.f), 0.f, 0.25f);
  s.Shape([decay](float t) { return Percussive(t, 0.003f, decay); });
  return s;
}

Signal Arpeggio(const std::vector<int>& notes, float step, float tail, float decay) {
  Signal s(step * float(notes.size()) + tail);
  for (std::size_t i = 0; i < notes.size(); ++i) s.Mix(Bell(notes[i], tail + step, decay), step * float(i));
  return s;
}

Signal WinJingle() { return Arpeggio({72, 76, 79, 84}, 0.11f, 0.7f, 0.25f); }
Signal Highscore() { return Arpeggio({79, 84, 88, 91, 96}, 0.08f, 0.8f, 0.3f); }
Signal FinishReady() { return Arpeggio({84, 91}, 0.09f, 0.5f, 0.18f); }

Signal UnlockChime() {
  Signal s = Arpeggio({76, 83, 88, 92, 95}, 0.06f, 1.2f, 0.45f);
  s.Mix(Bell(100, 1.0f, 0.3f), 0.3f, 0.3f);  // a high sparkle after the chord
  return s;
}

// A soft buzzy voice sliding down a semitone at a time: the sad trombone of arcade games.
Signal LoseJingle() {
  const std::vector<int> notes = {67, 66, 65, 64};
  const float step = 0.28f;
  Signal s(step * 3.f + 0.7f);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    bool last = i + 1 == notes.size();
    float length = last ? 0.7f : step;
    float hz = NoteHz(notes[i] - 12);
    Signal note = Tone(
        length, [hz, last](float t) { return hz * (1.f + (last ? 0.015f * std::sin(2.f * kPi * 6.f * t) : 0.f)); }, 1.f,
        2.f);
    note.Shape([length](float t) { return std::min(t / 0.02f, 1.f) * std::min((length - t) / 0.06f, 1.f); });
    s.Mix(Filtered(note, Kind::LowPass, 1400.f), step * float(i));
  }
  return s;
}

// Ticks rising in pitch while the reward ring fills.
Signal ProgressFill() {
  const int ticks = 14;
  const float step = 0.1f;
  Signal s(step * ticks + 0.1f);
  for (int i = 0; i < ticks; ++i) {
    Signal tick = Steady(0.08f, NoteHz(72 + i), 2.f, 0.6f);
    tick.Shape([](float t) { return Percussive(t, 0.001f, 0.02f); });
    s.Mix(tick, step * float(i), 0.5f + 0.5f * float(i) / ticks);
  }
  return s;
}

CrunchStyle ChocoStyle() {
  return {.length = 0.14f,
          .grains = 9,
          .spread = 0.07f,
          .lowHz = 1800.f,
          .highHz = 4200.f,
          .q = 1.8f,
          .bodyHz = 180.f,
          .bodyGain = 0.35f,
          .snapGain = 1.2f};
}
CrunchStyle WaffleStyle() {
  return {.length = 0.2f,
          .grains = 26,
          .spread = 0.14f,
          .lowHz = 1000.f,
          .highHz = 6000.f,
          .q = 1.2f,
          .grainLength = 0.01f,
          .bodyHz = 150.f,
          .bodyGain = 0.3f};
}
CrunchStyle MarmStyle() {
  return {.length = 0.16f,
          .grains = 6,
          .spread = 0.06f,
          .lowHz = 250.f,
          .highHz = 900.f,
          .q = 3.f,
          .grainLength = 0.04f,
          .bodyHz = 140.f,
          .bodyGain = 0.8f};
}
CrunchStyle KinderStyle() {
  return {.length = 0.15f,
          .grains = 12,
          .spread = 0.09f,
          .lowHz = 900.f,
          .highHz = 3000.f,
          .q = 1.5f,
          .grainLength = 0.015f,
          .bodyHz = 200.f,
          .bodyGain = 0.4f};
}
CrunchStyle ChupaStyle() {
  return {.length = 0.18f,
          .grains = 8,
          .spread = 0.05f,
          .lowHz = 3000.f,
          .highHz = 8000.f,
          .q = 4.f,
          .grainLength = 0.008f,
          .snapGain = 1.5f};
}

// A hard candy also rings like glass.
Signal CandyCrack(Random& rng) {
  Signal s = Crunch(rng, ChupaStyle());
  Signal ping = Steady(0.18f, rng.Range(2600.f, 3800.f));
  ping.Shape([](float t) { return Percussive(t, 0.0005f, 0.03f); });
  s.Mix(ping, 0.f, 0.5f);
  return s;
}

void AddVariants(std::vector<SoundRecipe>& list, const std::string& base, int count,
                 const std::function<Signal(Random&)>& make) {
  for (int i = 1; i <= count; ++i) {
    std::string name = base + "_" + std::to_string(i);
    list.push_back({name, [name, make] {
                      Random rng(SeedOf(name));
                      return make(rng);
                    }});
  }
}

}  // namespace

std::vector<SoundRecipe> SoundRecipes() {
  std::vector<SoundRecipe> list;
  auto crunch = [](CrunchStyle st) { return [st](Random& rng) { return Crunch(rng, st); }; };
  AddVariants(list, "cut_choco", 4, crunch(ChocoStyle()));
  AddVariants(list, "cut_waffle", 3, crunch(WaffleStyle()));
  AddVariants(list, "cut_marm", 3, crunch(MarmStyle()));
  AddVariants(list, "cut_kinder", 3, crunch(KinderStyle()));
  AddVariants(list, "cut_chupa", 3, CandyCrack);
  AddVariants(list, "plop", 3, Plop);
  list.push_back({"click", Click});
  list.push_back({"wall_brick", BrickWall});
  list.push_back({"wall_rock", RockWall});
  list.push_back({"wall_wood", WoodWall});
  list.push_back({"whoosh", Whoosh});
  list.push_back({"bag_thud", BagThud});
  list.push_back({"falling", Falling});
  list.push_back({"jingle_win", WinJingle});
  list.push_back({"jingle_lose", LoseJingle});
  list.push_back({"highscore", Highscore});
  list.push_back({"finish_ready", FinishReady});
  list.push_back({"unlock_chime", UnlockChime});
  list.push_back({"progress_fill", ProgressFill});
  return list;
}

}  // namespace sb::gen
