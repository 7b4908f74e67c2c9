#include "SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "Biquad.h"
#include "MusicRecipe.h"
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
// It starts at phase 0, so it starts without a step.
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

// A struck object: damped sines at its mode frequencies (hz, decay time constant, gain).
struct Mode {
  float hz, decay, gain;
};
Signal Modes(float seconds, const std::vector<Mode>& modes, float attack = 0.0003f) {
  Signal s(seconds);
  for (const Mode& m : modes) {
    Signal partial = Steady(seconds, m.hz);
    partial.Shape([&](float t) { return Percussive(t, attack, m.decay); });
    s.Mix(partial, 0.f, m.gain);
  }
  return s;
}

// A broadband tick: the instant something hard gives way.
Signal Tick(Random& rng, float length, float highPassHz, float decay) {
  Signal s = Filtered(Noise(length, rng), Kind::HighPass, highPassHz);
  s.Shape([decay](float t) { return Percussive(t, 0.0002f, decay); });
  return s;
}

// One crumb breaking: a few milliseconds of band-passed noise.
Signal Grain(Random& rng, float length, float hz, float q) {
  Signal g = Filtered(Noise(length, rng), Kind::BandPass, hz, q);
  g.Shape([length](float t) { return Percussive(t, 0.0004f, length / 4.f); });
  return g;
}

// A cluster of crumbs around `at`, `spread` seconds wide, loudest first.
void Crumbs(Signal& s, Random& rng, float at, float spread, int count, float lowHz, float highHz, float q,
            float grainLength, float gain) {
  for (int i = 0; i < count; ++i) {
    float when = at + spread * std::pow(rng.Value(), 1.6f);
    float g = gain * rng.Range(0.35f, 1.f) * (1.f - 0.5f * (when - at) / std::max(spread, 1e-3f));
    // One draw a statement: the order of draws inside one call's arguments differs by compiler.
    float hz = rng.Range(lowHz, highHz);
    float length = grainLength * rng.Range(0.6f, 1.5f);
    s.Mix(Grain(rng, length, hz, q), when, g);
  }
}

// A falling thump: a sine gliding from `fromHz` down to `toHz`.
Signal Thump(float seconds, float fromHz, float toHz, float decay, float glide = 0.03f) {
  Signal s = Tone(seconds, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t / glide); });
  s.Shape([decay](float t) { return Percussive(t, 0.002f, decay); });
  return s;
}

// A bubble: a sine whose pitch rises as it closes (the sound of a drop or a wet pop).
Signal Bubble(float hz, float rise, float decay, float seconds) {
  Signal s = Tone(seconds, [=](float t) { return hz * (1.f + rise * (1.f - std::exp(-t / 0.02f))); });
  s.Shape([decay](float t) { return Percussive(t, 0.002f, decay); });
  return s;
}

Signal LowPassed(Signal s, float hz) {
  Biquad f(Kind::LowPass, hz, 0.707f);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f.Process(s[i]);
  return s;
}

Signal HighPassed(Signal s, float hz) {
  Biquad f(Kind::HighPass, hz, 0.707f);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f.Process(s[i]);
  return s;
}

// --- Cutting the sweets -------------------------------------------------------------------------

// Chocolate: a crisp snap. A hard tick, the short bright ring of the breaking tablet, a small knock
// of the slab and, on some cuts, the crack running on a moment later.
Signal ChocoSnap(Random& rng) {
  Signal s(0.16f);
  float hz = rng.Range(1900.f, 2700.f);
  s.Mix(Tick(rng, 0.006f, 2500.f, 0.0012f), 0.f, 0.6f);
  s.Mix(Modes(0.06f, {{hz, 0.011f, 0.55f}, {hz * 1.53f, 0.007f, 0.35f}, {hz * 2.41f, 0.005f, 0.2f}}));
  s.Mix(Thump(0.05f, 320.f, 230.f, 0.012f), 0.f, 0.3f);
  float again = rng.Range(0.012f, 0.03f);
  float echo = rng.Range(0.3f, 0.6f);
  s.Mix(Tick(rng, 0.005f, 3000.f, 0.001f), again, 0.6f * echo);
  float hz2 = hz * rng.Range(1.06f, 1.2f);
  s.Mix(Modes(0.04f, {{hz2, 0.008f, 0.4f}, {hz2 * 1.53f, 0.005f, 0.2f}}), again, echo);
  Crumbs(s, rng, 0.03f, 0.07f, 4, 4000.f, 7000.f, 1.2f, 0.003f, 0.12f);
  return HighPassed(s, 150.f);
}

// Marmalade: a soft wet squelch. No hard edge: a band of noise sliding down like a mouth closing,
// the jelly's low give and a couple of small bubbles.
Signal MarmSquelch(Random& rng) {
  const float length = 0.3f;
  Signal s = LowPassed(Noise(length, rng), 1800.f);
  float from = rng.Range(1000.f, 1400.f), to = rng.Range(260.f, 340.f);
  Biquad band(Kind::BandPass, from, 2.5f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kSampleRate;
    band.Tune(to + (from - to) * std::exp(-t / 0.05f), 2.5f);
    s[i] = band.Process(s[i]);
  }
  s.Normalize(1.f);
  s.Shape([](float t) { return std::min(t / 0.015f, 1.f) * std::exp(-t / 0.07f); });
  float give = rng.Range(150.f, 190.f);
  Signal low = Tone(length, [give](float t) { return give * (1.f - 0.35f * std::min(t / 0.12f, 1.f)); });
  low.Shape([](float t) { return Hump(t, 0.14f); });
  s.Mix(low, 0.f, 0.45f);
  int bubbles = rng.Range(2, 4);
  for (int i = 0; i < bubbles; ++i) {
    float gain = rng.Range(0.2f, 0.35f);
    float at = rng.Range(0.04f, 0.17f);
    float rise = rng.Range(0.6f, 1.1f);
    float hz = rng.Range(350.f, 650.f);
    s.Mix(Bubble(hz, rise, 0.018f, 0.08f), at, gain);
  }
  return s;
}

// Waffle: a dry crunch. Dozens of tiny bright grains in two or three bursts as the grid gives way
// cell by cell, over a light papery body; nothing rings.
Signal WaffleCrunch(Random& rng) {
  Signal s(0.24f);
  int bursts = rng.Range(2, 4);
  for (int b = 0; b < bursts; ++b) {
    float step = rng.Range(0.045f, 0.06f);
    float at = float(b) * step + rng.Range(0.f, 0.01f);
    Crumbs(s, rng, at, 0.03f, 16 - 3 * b, 1500.f, 7000.f, 0.9f, 0.004f, 1.f - 0.25f * float(b));
  }
  Signal body = Filtered(Noise(0.2f, rng), Kind::BandPass, 1300.f, 0.7f);
  body.Shape([](float t) { return Percussive(t, 0.001f, 0.035f); });
  s.Mix(body, 0.f, 0.35f);
  s.Mix(Thump(0.04f, 220.f, 170.f, 0.01f), 0.f, 0.15f);
  return HighPassed(s, 400.f);
}

// Hard candy (Chupa and Lollipop): a sugary crack and clink. A sharp crack, a glassy ring with
// the uneven partials of a small bar, and the clinks of two shards.
Signal CandyCrack(Random& rng) {
  Signal s(0.38f);
  float hz = rng.Range(2200.f, 3000.f);
  s.Mix(Tick(rng, 0.004f, 3000.f, 0.0008f), 0.f, 1.f);
  // Two near twins of the first mode beat against each other: the shimmer of glass, not a beep.
  s.Mix(
      Modes(0.38f,
            {{hz, 0.05f, 0.4f}, {hz * 1.013f, 0.045f, 0.3f}, {hz * 2.32f, 0.03f, 0.25f}, {hz * 4.25f, 0.015f, 0.12f}}));
  Crumbs(s, rng, 0.001f, 0.02f, 5, 3000.f, 8000.f, 1.5f, 0.003f, 0.5f);
  for (int i = 0; i < 2; ++i) {
    float at = i == 0 ? rng.Range(0.03f, 0.07f) : rng.Range(0.09f, 0.16f);
    float shard = rng.Range(3500.f, 5500.f);
    float gain = i == 0 ? 0.35f : 0.22f;
    s.Mix(Tick(rng, 0.003f, 4000.f, 0.0006f), at, gain);
    s.Mix(Modes(0.1f, {{shard, 0.025f, 1.f}, {shard * 2.32f, 0.012f, 0.3f}}), at, gain);
  }
  return HighPassed(s, 300.f);
}

// Kinder: a soft creamy crunch. The wafer's grains, fewer, lower and duller than the waffle's,
// cushioned by the cream's soft body.
Signal KinderCrunch(Random& rng) {
  Signal s(0.22f);
  Crumbs(s, rng, 0.002f, 0.1f, 16, 700.f, 3200.f, 1.2f, 0.009f, 0.8f);
  Signal cream = LowPassed(Noise(0.2f, rng), 700.f);
  cream.Normalize(1.f);
  cream.Shape([](float t) { return Hump(t, 0.11f); });
  s.Mix(cream, 0.f, 0.5f);
  s.Mix(Thump(0.08f, 240.f, 180.f, 0.02f), 0.f, 0.35f);
  s = LowPassed(s, 3800.f);
  s.Shape([](float t) { return std::min(t / 0.003f, 1.f); });
  return s;
}

// Pieces landing on the table: a patter of small bright ticks, dense enough to be heard far below
// the other sounds (the game plays it at 0.02).
Signal Falling() {
  Random rng(SeedOf("falling"));
  const float length = 0.55f;
  Signal s(length);
  for (int i = 0; i < 22; ++i) {
    float at = 0.5f * std::pow(rng.Value(), 1.3f);
    float gain = rng.Range(0.5f, 1.f) * (1.f - 0.6f * at / 0.5f);
    float hz = rng.Range(2500.f, 5000.f);
    s.Mix(Tick(rng, 0.003f, 2000.f, 0.0008f), at, gain);
    s.Mix(Modes(0.03f, {{hz, 0.006f, 0.8f}, {hz * 1.7f, 0.004f, 0.4f}}), at, gain);
  }
  return HighPassed(s, 1200.f);
}

// A cheerful wet bloop, pitched on the game's major chord (the praise after a clean bar).
Signal Plop(Random& rng, int midi) {
  Signal s = Bubble(NoteHz(midi) * 0.5f, 1.f, 0.045f, 0.18f);
  s.Mix(Bubble(NoteHz(midi), 1.f, 0.02f, 0.18f), 0.f, 0.15f);
  s.Mix(Grain(rng, 0.004f, 2500.f, 1.f), 0.f, 0.08f);
  return s;
}

// --- Walls ---------------------------------------------------------------------------------------

// The blade itself rings when it strikes something hard: the partials of a free steel bar.
Signal BladeRing(float hz, float decay) {
  return Modes(decay * 5.f, {{hz, decay, 0.5f}, {hz * 2.76f, decay * 0.6f, 0.3f}, {hz * 5.4f, decay * 0.35f, 0.15f}});
}

// Brick: a dull crack, a firm knock and a gritty crumble of mortar.
Signal BrickWall() {
  Random rng(SeedOf("wall_brick"));
  const float length = 0.45f;
  Signal s(length);
  Signal hit = Filtered(Noise(length, rng), Kind::LowPass, 2600.f);
  hit.Shape([](float t) { return Percussive(t, 0.0008f, 0.03f); });
  s.Mix(hit);
  s.Mix(Thump(length, 210.f, 125.f, 0.05f), 0.f, 0.7f);
  for (int i = 0; i < 3; ++i)
    Crumbs(s, rng, 0.03f + 0.08f * float(i), 0.08f, 7, 700.f, 2600.f, 1.5f, 0.012f, 0.4f - 0.1f * float(i));
  s.Mix(BladeRing(1350.f, 0.05f), 0.f, 0.35f);
  return HighPassed(s, 60.f);
}

// Rock: heavy and deep, the blade grinding over stone, a rattle of gravel.
Signal RockWall() {
  Random rng(SeedOf("wall_rock"));
  const float length = 0.65f;
  Signal s(length);
  Signal hit = Filtered(Noise(length, rng), Kind::LowPass, 1100.f);
  hit.Shape([](float t) { return Percussive(t, 0.001f, 0.06f); });
  s.Mix(hit);
  s.Mix(Thump(length, 120.f, 52.f, 0.13f, 0.05f), 0.f, 1.f);
  Signal grind = Noise(length, rng);
  Biquad band(Kind::BandPass, 2200.f, 3.f);
  for (std::size_t i = 0; i < grind.size(); ++i) {
    float t = float(i) / kSampleRate;
    band.Tune(2400.f - 900.f * t / length + 300.f * std::sin(2.f * kPi * 23.f * t), 3.f);
    grind[i] = band.Process(grind[i]) * (0.6f + 0.4f * std::sin(2.f * kPi * 31.f * t));
  }
  grind.Normalize(1.f);
  grind.Shape([](float t) { return Hump(t, 0.3f); });
  s.Mix(grind, 0.f, 0.3f);
  Crumbs(s, rng, 0.05f, 0.35f, 14, 300.f, 1600.f, 2.f, 0.02f, 0.45f);
  s.Mix(BladeRing(1700.f, 0.07f), 0.f, 0.4f);
  return HighPassed(s, 40.f);
}

// Wood: a hollow "thock" at the plank's body resonances, a splinter or two, a muted blade.
Signal WoodWall() {
  Random rng(SeedOf("wall_wood"));
  const float length = 0.4f;
  Signal knock = Noise(0.003f, rng);
  Signal excite(length);
  excite.Mix(knock);
  Signal s(length);
  for (auto [hz, q, gain] :
       {std::tuple{230.f, 14.f, 1.f}, {540.f, 16.f, 0.75f}, {1060.f, 18.f, 0.45f}, {1720.f, 20.f, 0.25f}})
    s.Mix(Filtered(excite, Kind::BandPass, hz, q), 0.f, gain);
  s.Shape([](float t) { return Percussive(t, 0.0005f, 0.07f); });
  s.Mix(Thump(length, 170.f, 115.f, 0.04f), 0.f, 0.5f);
  s.Mix(Tick(rng, 0.004f, 1500.f, 0.0015f), 0.f, 0.5f);
  Crumbs(s, rng, 0.01f, 0.06f, 5, 2000.f, 5000.f, 1.5f, 0.006f, 0.25f);
  s.Mix(BladeRing(1250.f, 0.025f), 0.f, 0.15f);
  return HighPassed(s, 60.f);
}

// --- The knife's flight and the bag --------------------------------------------------------------

// A spinning blade cutting the air: two bands of noise sweeping up and back, beating at the spin.
Signal Whoosh() {
  Random rng(SeedOf("whoosh"));
  const float length = 0.55f;
  auto swell = [length](float t) {  // rises over 60 % of the sound, then falls away
    float x = t / length;
    return x < 0.6f ? std::sin(0.5f * kPi * x / 0.6f) : std::cos(0.5f * kPi * (x - 0.6f) / 0.4f);
  };
  Signal s(length);
  for (auto [low, span, q, gain] : {std::tuple{350.f, 900.f, 1.4f, 1.f}, {1400.f, 2600.f, 2.f, 0.45f}}) {
    Signal band = Noise(length, rng);
    Biquad f(Kind::BandPass, low, q);
    for (std::size_t i = 0; i < band.size(); ++i) {
      float t = float(i) / kSampleRate;
      f.Tune(low + span * swell(t), q);
      band[i] = f.Process(band[i]);
    }
    band.Normalize(1.f);
    s.Mix(band, 0.f, gain);
  }
  s.Shape([&](float t) { return swell(t) * swell(t) * (0.75f + 0.25f * std::sin(2.f * kPi * 14.f * t)); });
  return s;
}

// The blade sticking into the bag: the stab through paper, a thud, a rustle, and the knife's
// handle quivering for a moment.
Signal BagThud() {
  Random rng(SeedOf("bag_thud"));
  const float length = 0.55f;
  Signal s(length);
  s.Mix(Tick(rng, 0.006f, 1800.f, 0.003f), 0.f, 0.7f);
  s.Mix(Thump(length, 150.f, 70.f, 0.05f), 0.f, 0.9f);
  Signal rustle = Filtered(Noise(length, rng), Kind::BandPass, 3200.f, 0.8f);
  rustle.Shape([](float t) { return Percussive(t, 0.002f, 0.05f); });
  s.Mix(rustle, 0.f, 0.3f);
  Signal quiver = Tone(length, [](float t) { return 440.f * (1.f + 0.01f * std::sin(2.f * kPi * 19.f * t)); });
  quiver.Mix(Steady(length, 440.f * 2.76f), 0.f, 0.2f);
  quiver.Shape([](float t) { return Percussive(t, 0.004f, 0.13f) * (0.6f + 0.4f * std::cos(2.f * kPi * 19.f * t)); });
  s.Mix(quiver, 0.012f, 0.3f);
  return HighPassed(s, 40.f);
}

// --- Screens -------------------------------------------------------------------------------------

// The game's voice for good news: a soft bell (FM with a non-integer ratio), brightness falling
// as it rings.
Signal Bell(int midi, float seconds, float decay) {
  Signal s = Steady(seconds, NoteHz(midi), 3.5f, 1.1f);
  s.Mix(Steady(seconds, NoteHz(midi) * 2.f), 0.f, 0.25f);
  s.Shape([decay](float t) { return Percussive(t, 0.004f, decay); });
  return s;
}

Signal Arpeggio(const std::vector<int>& notes, float step, float tail, float decay) {
  Signal s(step * float(notes.size()) + tail);
  for (std::size_t i = 0; i < notes.size(); ++i) s.Mix(Bell(notes[i], tail + step, decay), step * float(i));
  return s;
}

// A soft round mallet blip: a marimba-like bar (fundamental and its fourth partial).
Signal Mallet(int midi, float decay) {
  float hz = NoteHz(midi);
  return Modes(decay * 6.f, {{hz, decay, 1.f}, {hz * 3.93f, decay * 0.3f, 0.25f}}, 0.002f);
}

Signal WinJingle() { return Arpeggio({72, 76, 79, 84}, 0.11f, 0.7f, 0.25f); }
Signal Highscore() {
  Signal s = Arpeggio({79, 84, 88, 91, 96}, 0.08f, 0.8f, 0.3f);
  s.Mix(Bell(103, 0.6f, 0.15f), 0.42f, 0.25f);  // a sparkle on top
  return s;
}

// The finish bag is on the course: a bright "ding-ding" up a fifth with a shimmer after it.
Signal FinishReady() {
  Signal s = Arpeggio({84, 91}, 0.09f, 0.6f, 0.2f);
  s.Mix(Arpeggio({96, 100, 103}, 0.035f, 0.3f, 0.08f), 0.2f, 0.2f);
  return s;
}

Signal UnlockChime() {
  Signal s = Arpeggio({76, 83, 88, 92, 95}, 0.06f, 1.2f, 0.45f);
  s.Mix(Bell(100, 1.0f, 0.3f), 0.3f, 0.3f);  // a high sparkle after the chord
  return s;
}

// A clean bar cut through: a quick "ta-da" in the bell voice.
Signal Praise() {
  Signal s = Arpeggio({79, 84}, 0.07f, 0.5f, 0.18f);
  for (int midi : {88, 91}) s.Mix(Bell(midi, 0.5f, 0.2f), 0.14f, 0.6f);
  return s;
}

// A mellow reed voice (odd harmonics, gently low-passed) for the lose jingle.
Signal Reed(float hz, float seconds, float vibrato) {
  Signal s(seconds);
  for (int h : {1, 3, 5, 7}) {
    float gain = 1.f / float(h * h);
    s.Mix(Tone(seconds, [=](float t) { return hz * float(h) * (1.f + vibrato * std::sin(2.f * kPi * 5.5f * t)); }), 0.f,
          gain);
  }
  return LowPassed(s, 1600.f);
}

// Crash: a soft voice sliding down a semitone at a time, the last note wobbling and fading.
// Every note swells in and fades out over tens of milliseconds and overlaps the next a little,
// so no edge clicks.
Signal LoseJingle() {
  const std::vector<int> notes = {67, 66, 65, 64};
  const float step = 0.28f, overlap = 0.04f, lastLength = 0.8f;
  Signal s(step * 3.f + lastLength + 0.05f);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    bool last = i + 1 == notes.size();
    float length = last ? lastLength : step + overlap;
    Signal note = Reed(NoteHz(notes[i] - 12), length, last ? 0.012f : 0.f);
    float release = last ? 0.45f : 0.06f;
    note.Shape([=](float t) {
      float in = std::min(t / 0.03f, 1.f);
      float out = std::clamp((length - t) / release, 0.f, 1.f);
      return (0.5f - 0.5f * std::cos(kPi * in)) * (0.5f - 0.5f * std::cos(kPi * out));
    });
    s.Mix(note, step * float(i), 1.f);
  }
  return s;
}

// The reward ring filling (1.4 s): mallet ticks climbing the scale, growing a little louder.
Signal ProgressFill() {
  const std::vector<int> scale = {72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91, 93, 95};
  const float step = 0.1f;
  Signal s(step * float(scale.size()) + 0.25f);
  for (std::size_t i = 0; i < scale.size(); ++i)
    s.Mix(Mallet(scale[i], 0.035f), step * float(i), 0.55f + 0.45f * float(i) / float(scale.size()));
  return s;
}

// A button: a short soft "tock" that drops in pitch, with a faint tick on top.
Signal Click() {
  Random rng(SeedOf("click"));
  Signal s = Tone(0.07f, [](float t) { return 780.f + 500.f * std::exp(-t / 0.004f); });
  s.Shape([](float t) { return Percussive(t, 0.0008f, 0.012f); });
  s.Mix(Tick(rng, 0.003f, 3000.f, 0.0008f), 0.f, 0.25f);
  return s;
}

// A switch: two clicks, the knob leaving and landing.
Signal Toggle() {
  Random rng(SeedOf("toggle"));
  Signal s(0.12f);
  for (auto click : {std::pair{0.f, 1300.f}, {0.045f, 1700.f}}) {
    float at = click.first, hz = click.second;  // named copies: a lambda below captures hz
    Signal c = Tone(0.06f, [hz](float t) { return hz * (0.7f + 0.3f * std::exp(-t / 0.004f)); });
    c.Shape([](float t) { return Percussive(t, 0.0006f, 0.009f); });
    c.Mix(Tick(rng, 0.002f, 3500.f, 0.0006f), 0.f, 0.2f);
    s.Mix(c, at, at == 0.f ? 0.8f : 1.f);
  }
  return s;
}

void AddVariants(std::vector<SoundRecipe>& list, const std::string& base, int count,
                 const std::function<Signal(Random&, int)>& make, float boost = 0.f) {
  for (int i = 1; i <= count; ++i) {
    std::string name = base + "_" + std::to_string(i);
    list.push_back({name,
                    [name, make, i] {
                      Random rng(SeedOf(name));
                      return make(rng, i);
                    },
                    boost});
  }
}

template <class F>
std::function<Signal(Random&, int)> Variant(F f) {
  return [f](Random& rng, int) { return f(rng); };
}

}  // namespace

std::vector<SoundRecipe> SoundRecipes() {
  std::vector<SoundRecipe> list;
  AddVariants(list, "cut_choco", 4, Variant(ChocoSnap));
  AddVariants(list, "cut_waffle", 3, Variant(WaffleCrunch));
  AddVariants(list, "cut_marm", 3, Variant(MarmSquelch));
  AddVariants(list, "cut_kinder", 3, Variant(KinderCrunch));
  AddVariants(list, "cut_chupa", 3, Variant(CandyCrack));
  // Played at 0.3 (about -10 dB): authored 6 LU hotter so that the praise still comes through.
  AddVariants(
      list, "plop", 3,
      [](Random& rng, int i) {
        return Plop(rng, std::vector<int>{84, 88, 91}[std::size_t(i - 1)]);
      },
      6.f);
  list.push_back({"click", Click});
  list.push_back({"toggle", Toggle});
  list.push_back({"wall_brick", BrickWall});
  list.push_back({"wall_rock", RockWall});
  list.push_back({"wall_wood", WoodWall});
  list.push_back({"whoosh", Whoosh});
  list.push_back({"bag_thud", BagThud});
  // Played at 0.02 (-34 dB): as loud as the peak ceiling lets a dense patter be.
  list.push_back({"falling", Falling, 14.f});
  list.push_back({"jingle_win", WinJingle});
  list.push_back({"jingle_lose", LoseJingle});
  list.push_back({"highscore", Highscore});
  list.push_back({"finish_ready", FinishReady});
  list.push_back({"unlock_chime", UnlockChime});
  list.push_back({"progress_fill", ProgressFill});
  list.push_back({"praise", Praise});
  // Under the effects: 7 LU below their level, so a cut, a wall or a jingle always stands out.
  list.push_back({"music_loop", MusicLoop, kMusicBoost, true, kMusicPeak});
  return list;
}

}  // namespace sb::gen
