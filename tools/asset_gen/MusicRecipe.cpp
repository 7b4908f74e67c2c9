#include "MusicRecipe.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Biquad.h"
#include "platform/core/Random.h"

namespace sb::gen {
namespace {

// 105 beats a minute is exactly 25200 samples a beat, so every note of the loop starts on a
// whole sample and the loop's length is a whole number of beats.
constexpr std::size_t kBeat = std::size_t(kSampleRate) * 60 / 105;
constexpr int kBars = 8;
constexpr float kBeatSeconds = float(kBeat) / float(kSampleRate);

float NoteHz(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

// Adds `note` at `beat`, whatever runs past the loop's end coming back in at its start: the
// last bar's tails ring on into the first, so the seam is heard as any other bar line.
void MixWrapped(Signal& loop, const Signal& note, float beat, float gain) {
  const std::size_t start = std::size_t(std::lround(beat * float(kBeat)));
  for (std::size_t i = 0; i < note.size(); ++i) loop[(start + i) % loop.size()] += gain * note[i];
}

// Sines at the partials (ratio to `hz`, gain) under one envelope.
Signal Partials(float hz, float seconds, std::initializer_list<std::pair<float, float>> partials,
                const std::function<float(float)>& envelope) {
  Signal s(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kSampleRate, v = 0.f;
    for (auto [ratio, gain] : partials) v += gain * std::sin(2.f * kPi * hz * ratio * t);
    s[i] = v * envelope(t);
  }
  return s;
}

// A soft marimba bar: its fundamental and the fourth partial, which fades first.
Signal Mallet(int midi, float decay) {
  float hz = NoteHz(midi), length = decay * 6.f;
  Signal s = Partials(hz, length, {{1.f, 1.f}}, [decay](float t) { return Percussive(t, 0.008f, decay); });
  s.Mix(Partials(hz, length, {{3.93f, 0.18f}}, [decay](float t) { return Percussive(t, 0.002f, decay * 0.3f); }));
  return s;
}

// A warm held chord tone: two sines a hair apart (a slow chorus) and a soft octave, swelling in
// and dying away after the bar.
Signal PadTone(int midi, float hold) {
  const float attack = 0.35f, release = 0.7f;
  return Partials(NoteHz(midi), hold + release, {{1.f, 0.5f}, {1.003f, 0.5f}, {2.f, 0.12f}}, [=](float t) {
    float in = std::min(t / attack, 1.f);
    float out = t < hold ? 1.f : std::max(0.f, 1.f - (t - hold) / release);
    return in * in * out * out;
  });
}

// A round plucked bass: fundamental and a little second harmonic.
Signal Bass(int midi) {
  return Partials(NoteHz(midi), 0.9f, {{1.f, 1.f}, {2.f, 0.3f}}, [](float t) { return Percussive(t, 0.006f, 0.22f); });
}

// A soft kick: a sine falling from 110 to 45 Hz.
Signal Kick() {
  Signal s(0.35f);
  float phase = 0.f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kSampleRate;
    s[i] = std::sin(phase) * Percussive(t, 0.002f, 0.09f);
    phase += 2.f * kPi * (45.f + 65.f * std::exp(-t / 0.025f)) / kSampleRate;
  }
  return s;
}

// A brushed shaker: a breath of band-passed noise, no sharp edge.
Signal Shaker(Random& rng) {
  Signal s(0.08f);
  Biquad band(Biquad::Kind::BandPass, 5200.f, 1.2f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kSampleRate;
    s[i] = band.Process(rng.Range(-1.f, 1.f)) * std::min(t / 0.006f, 1.f) * std::exp(-t / 0.018f);
  }
  return s;
}

struct Note {
  float beat;  // from the bar's start
  int midi;
};

}  // namespace

Signal MusicLoop() {
  Random rng(0x6d75736963ull);  // "music": a fixed seed, so every build writes the same loop
  Signal loop = Signal::OfSamples(kBeat * 4 * kBars);
  // C major, one chord a bar: C, Am, F, G, C, Em, F, G, the last leading back into the first.
  const int roots[kBars] = {48, 45, 41, 43, 48, 40, 41, 43};
  const std::vector<int> chords[kBars] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                          {60, 64, 67}, {59, 64, 67}, {57, 60, 65}, {59, 62, 67}};
  // The tune: mostly the chord's own notes and the pentatonic between them, a phrase answered by
  // the next, with rests so that it breathes.
  const std::vector<Note> tune[kBars] = {
      {{0, 76}, {1, 79}, {1.5f, 81}, {2, 79}, {3, 76}}, {{0, 72}, {1, 74}, {2, 76}, {3.5f, 72}},
      {{0, 72}, {1, 77}, {1.5f, 79}, {2, 81}, {3, 79}}, {{0, 74}, {1, 71}, {2, 74}, {3, 79}},
      {{0, 76}, {1, 79}, {1.5f, 81}, {2, 84}, {3, 79}}, {{0, 83}, {1, 79}, {2, 76}, {3, 79}},
      {{0, 81}, {1, 77}, {2, 72}, {2.5f, 77}, {3, 81}}, {{0, 79}, {1, 74}, {2, 79}, {2.5f, 81}, {3, 83}},
  };
  const Signal kick = Kick();
  for (int bar = 0; bar < kBars; ++bar) {
    const float at = float(bar * 4);
    for (int midi : chords[bar]) MixWrapped(loop, PadTone(midi, 4.f * kBeatSeconds), at, 0.16f);
    for (auto [beat, gain] : {std::pair{0.f, 1.f}, {1.5f, 0.6f}, {2.f, 0.85f}, {3.5f, 0.5f}})
      MixWrapped(loop, Bass(roots[bar] + (beat == 1.5f || beat == 3.5f ? 12 : 0)), at + beat, 0.24f * gain);
    for (const Note& n : tune[bar]) {
      float velocity = rng.Range(0.8f, 1.f);  // one draw a statement: the same order on every compiler
      MixWrapped(loop, Mallet(n.midi, 0.16f), at + n.beat, 0.3f * velocity);
    }
    for (float beat : {0.f, 2.f}) MixWrapped(loop, kick, at + beat, 0.22f);
    for (int eighth = 0; eighth < 8; ++eighth) {
      float gain = (eighth % 2 ? 0.05f : 0.025f) * rng.Range(0.7f, 1.f);
      MixWrapped(loop, Shaker(rng), at + 0.5f * float(eighth), gain);
    }
  }
  return loop;
}

}  // namespace sb::gen
