// Measures the game's sounds the way loudness practice does (ITU-R BS.1770: integrated loudness,
// loudest 400 ms window, true peak by 4x oversampling):
//   sb_sound_meter clips <wav or folder>...         one line per clip
//   sb_sound_meter mix <events> <assets> [out.wav]  mixes a session of one-shots and measures it
//   sb_sound_meter file <wav>...                    measures recordings (any channel count)
// A session's events are lines "time clip volume [pitch [loop until]]" (seconds, a path under
// <assets>, gain, playback speed), as the game's audio sources start them; '#' starts a comment.
// "loop until" plays the clip as a loop begun at time 0, from `time` to `until` (the session's
// end for 0): the music, at the volume of each stretch of the session.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Loudness.h"
#include "platform/audio/AudioFormatError.h"
#include "platform/audio/WavCodec.h"

namespace fs = std::filesystem;
using sb::gen::Loudness;
using sb::gen::LoudnessReport;

namespace {

// Decodes 16-bit WAV data into floating-point channels, measures loudness and peaks, and prints
// one table row per recording or mix. The verb picks the path: clip and file listings expand their
// arguments into sorted paths and measure each recording as it stands, while a mix reads an event
// list, sums the clips it names into one 44100 Hz mono buffer and measures that. Both routes share
// the decoder and the row printer. Failures travel as exceptions to main, which turns them into
// exit code 1; bad usage gives 2.
struct Clip {
  int rate = 0;
  std::vector<std::vector<float>> channels;
  std::size_t clipped = 0;  // samples at full scale
};

Clip Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  sb::PcmData pcm;
  try {
    pcm = sb::WavCodec::Decode(bytes);
  } catch (const sb::AudioFormatError& e) {
    // Rethrown with the path in front, since the decoder sees only bytes and cannot say which file
    // failed.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  Clip c;
  c.rate = pcm.sampleRate;
  c.channels.assign(std::size_t(pcm.channels), std::vector<float>(pcm.frames()));
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    int16_t v = pcm.samples[i];
    // Counts samples across all channels, so a stereo frame at full scale on both sides adds 2.
    if (v == 32767 || v == -32768) ++c.clipped;
    // Samples are interleaved: in stereo, index 5 goes to channel 1, frame 2. Dividing by 32768
    // maps -32768 to exactly -1, while 32767 stays just below 1.
    c.channels[i % std::size_t(pcm.channels)][i / std::size_t(pcm.channels)] = float(v) / 32768.f;
  }
  return c;
}

std::string Figure(double db) {
  char text[32];
  // Padded to seven characters like the numeric format below, so the columns stay aligned.
  if (!std::isfinite(db)) return "   -inf";
  std::snprintf(text, sizeof text, "%7.1f", db);
  return text;
}

// Leaves the row without a newline, so each caller can append its own columns and must end the
// line.
void PrintReport(const std::string& name, const LoudnessReport& r) {
  std::printf("%-28s %6.2f %s %s %s %s", name.c_str(), r.seconds, Figure(r.momentaryMax).c_str(),
              Figure(r.integrated).c_str(), Figure(r.truePeak).c_str(), Figure(r.samplePeak).c_str());
}

void PrintHeader() {
  std::printf("%-28s %6s %7s %7s %7s %7s %6s %6s %s\n", "clip", "sec", "M-max", "I", "dBTP", "dBFS", "start", "end",
              "clipped");
}

std::vector<fs::path> Wavs(const std::vector<std::string>& args) {
  std::vector<fs::path> files;
  for (const std::string& a : args) {
    if (fs::is_directory(a)) {
      // Looks only at the folder's own entries, not its subfolders, and matches the extension
      // exactly.
      for (const auto& e : fs::directory_iterator(a))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    } else {
      files.emplace_back(a);
    }
  }
  // Directory iteration has no defined order; sorting makes the output repeatable but drops the
  // argument order.
  std::sort(files.begin(), files.end());
  return files;
}

int Clips(const std::vector<std::string>& args) {
  PrintHeader();
  for (const fs::path& f : Wavs(args)) {
    Clip c = Read(f);
    LoudnessReport r = Loudness::Measure(c.channels, c.rate);
    const auto& ch = c.channels[0];
    PrintReport(f.stem().string(), r);
    // Levels of the first channel's first and last samples; values well above zero mean the clip
    // starts or stops abruptly, which can be heard as a click.
    std::printf(" %6.3f %6.3f %zu\n", ch.empty() ? 0.f : std::abs(ch.front()), ch.empty() ? 0.f : std::abs(ch.back()),
                c.clipped);
  }
  return 0;
}

int Files(const std::vector<std::string>& args) {
  PrintHeader();
  for (const fs::path& f : Wavs(args)) {
    Clip c = Read(f);
    PrintReport(f.filename().string(), Loudness::Measure(c.channels, c.rate));
    std::printf("   (%zu channels, %d Hz, %zu clipped)\n", c.channels.size(), c.rate, c.clipped);
  }
  return 0;
}

// Adds `clip` (mono, or its first channel) at `at` seconds, resampled for `pitch` by linear steps.
void MixInto(std::vector<float>& out, int rate, const Clip& clip, double at, float volume, float pitch) {
  const auto& src = clip.channels[0];
  // Source frames advanced per output frame: a 22050 Hz clip at pitch 2 into a 44100 Hz mix gives
  // 1.
  const double step = pitch * double(clip.rate) / rate;
  std::size_t start = std::size_t(std::max(0.0, at) * rate);
  for (std::size_t i = 0;; ++i) {
    double pos = double(i) * step;
    std::size_t k = std::size_t(pos);
    // Interpolation needs a right-hand neighbour, so stop once it is gone. Writing k + 1 instead
    // of size() - 1 also keeps an empty clip from wrapping around.
    if (k + 1 >= src.size() || start + i >= out.size()) break;
    double frac = pos - double(k);
    out[start + i] += volume * float(src[k] * (1.0 - frac) + src[k + 1] * frac);
  }
}

// Adds the stretch `from`..`to` seconds of `clip` played as a loop from time 0, at its own pitch.
void MixLoop(std::vector<float>& out, int rate, const Clip& clip, double from, double to, float volume) {
  const auto& src = clip.channels[0];
  std::size_t first = std::size_t(std::max(0.0, from) * rate);
  std::size_t last = std::min(out.size(), std::size_t(std::max(0.0, to) * rate));
  if (src.empty() || clip.rate != rate) throw std::runtime_error("a loop must be at the session's rate");
  for (std::size_t i = first; i < last; ++i) out[i] += volume * src[i % src.size()];
}

int Mix(const std::string& eventsFile, const fs::path& assets, const std::string& outFile) {
  std::ifstream in(eventsFile);
  if (!in) throw std::runtime_error("cannot open " + eventsFile);
  struct Event {
    double time;
    std::string clip;
    float volume, pitch;
    double until;  // a loop's end; below 0 for a one-shot
  };
  std::vector<Event> events;
  std::map<std::string, Clip> clips;
  std::string line;
  double end = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Event e{0, "", 1.f, 1.f, -1.0};
    if (!(words >> e.time)) continue;
    if (!(words >> e.clip >> e.volume))
      throw std::runtime_error(eventsFile + ":" + std::to_string(number) + ": expected \"time clip volume [pitch]\"");
    std::string loop;
    if (words >> e.pitch >> loop) {
      if (loop != "loop" || !(words >> e.until))
        throw std::runtime_error(eventsFile + ":" + std::to_string(number) +
                                 ": expected \"loop until\" after the pitch");
      e.until = std::max(e.until, 0.0);
    }
    if (!clips.count(e.clip)) clips[e.clip] = Read(assets / e.clip);
    const Clip& c = clips[e.clip];
    if (e.until < 0) end = std::max(end, e.time + double(c.channels[0].size()) / c.rate / e.pitch);
    if (e.until > 0) end = std::max(end, e.until);
    events.push_back(e);
  }
  const int rate = 44100;
  std::vector<float> mix(std::size_t(end * rate) + 1, 0.f);
  std::map<std::string, int> counts;
  for (const Event& e : events) {
    const Clip& c = clips[e.clip];
    if (e.until < 0)
      MixInto(mix, rate, c, e.time, e.volume, e.pitch);
    else
      MixLoop(mix, rate, c, e.time, e.until > 0 ? e.until : end, e.volume);
    ++counts[e.clip];
  }
  std::printf("%zu one-shots of %zu clips over %.1f s\n", events.size(), clips.size(), end);
  PrintHeader();
  PrintReport(fs::path(eventsFile).filename().string(), Loudness::Measure(mix, rate));
  std::printf("\n");
  if (!outFile.empty()) {
    sb::PcmData pcm{rate, 1, {}};
    std::size_t clipped = 0;
    for (float s : mix) {
      if (std::abs(s) >= 1.f) ++clipped;
      pcm.samples.push_back(int16_t(std::lround(std::clamp(s, -1.f, 32767.f / 32768.f) * 32768.f)));
    }
    std::vector<uint8_t> bytes = sb::WavCodec::Encode(pcm);
    std::ofstream(outFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::printf("wrote %s (%zu samples at full scale)\n", outFile.c_str(), clipped);
  }
  return 0;
}

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s clips <wav or folder>... | mix <events> <assets> [out.wav] | file <wav>...\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Every verb needs at least one argument, and this also keeps argv + 2 within range.
  if (argc < 3) return Usage(argv[0]);
  std::string verb = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (verb == "clips") return Clips(args);
    if (verb == "file") return Files(args);
    // A wrong argument count falls through to the usage text, just like an unknown verb.
    if (verb == "mix" && (args.size() == 2 || args.size() == 3))
      return Mix(args[0], args[1], args.size() == 3 ? args[2] : "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sb_sound_meter: %s\n", e.what());
    return 1;
  }
  return Usage(argv[0]);
}
