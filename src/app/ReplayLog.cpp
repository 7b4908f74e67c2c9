#include "app/ReplayLog.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/core/FileText.h"
#include "platform/core/NumberText.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

constexpr const char* kMagic = "sugarblade-replay 1";
// The game runs at 35 or 60 frames a second; the rate also bounds how long a replay may play.
constexpr int kMaxFps = 1000;

struct KeyName {
  InputKey key;
  const char* name;
};
// Serves both directions, NameOf for writing and ParseKey for reading, so a name changed here
// stops older replays that use it from loading.
constexpr KeyName kKeyNames[] = {{InputKey::Space, "space"}, {InputKey::GamepadA, "gamepad"}, {InputKey::Back, "back"}};

[[noreturn]] void Bad(const std::string& file, int line, const char* what, const std::string& got) {
  throw ReplayError(file + ":" + std::to_string(line) + ": expected " + what + ", got \"" + got + "\"");
}

// Reinterprets the bits and does not convert the number: 0x3f800000 gives 1.0, not 1065353216.
float FloatOfBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Reads the second and then the fields in the order FormatState writes them. The hex and 64-bit
// fields go through locals whose types match the sscanf formats.
bool ParseState(const std::string& rest, ReplayHash& h) {
  unsigned knife = 0, progress = 0, random = 0;
  unsigned long long objects = 0;
  int used = 0;
  int n = std::sscanf(rest.c_str(), "%d knife=%x score=%d progress=%x level=%d objects=%llu random=%x%n", &h.second,
                      &knife, &h.state.score, &progress, &h.state.level, &objects, &random, &used);
  // %n is not counted in sscanf's result, so a full match is 7. It is also reached just on a full
  // match, which is why n is tested before `used` is relied on to find trailing text.
  if (n != 7 || rest.find_first_not_of(" \r", std::size_t(used)) != std::string::npos) return false;
  h.state.knife = knife;
  h.state.progress = progress;
  h.state.random = random;
  h.state.objects = objects;
  return true;
}

bool ReadPhase(std::istream& in, PointerPhase& phase) {
  std::string word;
  if (!(in >> word) || (word != "down" && word != "up")) return false;
  phase = word == "down" ? PointerPhase::Down : PointerPhase::Up;
  return true;
}

// A finite float, read back exactly as "%.9g" wrote it.
bool ReadFloat(std::istream& in, float& value) {
  std::string word;
  if (!(in >> word)) return false;
  return ParseFinite(word, value);
}

// Also true when the previous read already ran into the end, as reading a number at the end of a
// line does.
bool AtEnd(std::istream& in) { return (in >> std::ws).eof(); }

// "px 270.5 480.25": a framebuffer pixel.
bool ReadPixel(const std::string& target, Vec2& pixel) {
  std::istringstream in(target);
  std::string px;
  return in >> px && px == "px" && ReadFloat(in, pixel.x) && ReadFloat(in, pixel.y) && AtEnd(in);
}

bool ParsePointer(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  if (!(in >> e.frame) || !ReadPhase(in, e.input.phase) || !(in >> e.input.pointer)) return false;
  // The rest of the line is a pixel or the object's path, which may hold spaces ("Main Camera").
  std::string target;
  std::getline(in >> std::ws, target);
  if (ReadPixel(target, e.input.pixel)) return true;
  e.input.path = target;
  // Object names are printable: a control character (a stray carriage return) would not read back.
  auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  return !target.empty() && target.rfind("px ", 0) != 0 && std::none_of(target.begin(), target.end(), control);
}

bool ParseKey(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  std::string name;
  if (!(in >> e.frame >> name)) return false;
  const auto* known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](auto& k) { return name == k.name; });
  // An unknown name rejects the line: playing some other key in its place would change the run.
  if (known == std::end(kKeyNames)) return false;
  e.input.kind = InputEvent::Kind::Key;
  e.input.key = known->key;
  return ReadPhase(in, e.input.phase) && AtEnd(in);
}

bool ParseFocus(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  std::string state;
  if (!(in >> e.frame >> state) || (state != "lost" && state != "gained")) return false;
  e.input.kind = InputEvent::Kind::Focus;
  e.input.focused = state == "gained";
  return AtEnd(in);
}

// Both sides must be above zero and nothing may follow them. It serves the screen record as well
// as resize.
bool ReadSize(std::istream& in, PixelSize& size) {
  return in >> size.width >> size.height && size.width > 0 && size.height > 0 && AtEnd(in);
}

bool ParseResize(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  PixelSize size;
  if (!(in >> e.frame) || !ReadSize(in, size)) return false;
  e.resize = size;
  return true;
}

// An event record of `key`; false when it does not read or goes back in time.
bool ParseEvent(const std::string& key, const std::string& rest, ReplayLog& log) {
  ReplayEvent e;
  // ParseRecord passes four keys here, so the last branch can only be a resize.
  bool read = key == "input"   ? ParsePointer(rest, e)
              : key == "key"   ? ParseKey(rest, e)
              : key == "focus" ? ParseFocus(rest, e)
                               : ParseResize(rest, e);
  // Equal frames are allowed, and events of one frame keep their order in the file. Going back is
  // refused, so the list stays sorted by frame.
  if (!read || (!log.events.empty() && e.frame < log.events.back().frame)) return false;
  log.events.push_back(std::move(e));
  return true;
}

// "pref Level 3" or "preff Level 0.5": a key the game keeps (as --pref checks), an int32 or a
// finite float, so a hand-edited value is refused rather than converted out of range.
bool ParsePref(const std::string& key, const std::string& rest, ReplayLog& log) {
  std::istringstream in(rest);
  std::string name, value;
  if (!(in >> name >> value) || !AtEnd(in) || !IsStoredKey(name)) return false;
  if (key == "preff") {
    float f = 0;
    if (!ParseFinite(value, f)) return false;
    log.floatPrefs.emplace_back(name, f);
    return true;
  }
  int32_t i = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
  if (ec != std::errc() || end != value.data() + value.size()) return false;
  log.intPrefs.emplace_back(name, i);
  return true;
}

// One record; false when its fields do not read.
bool ParseRecord(const std::string& key, const std::string& rest, ReplayLog& log) {
  std::istringstream in(rest);
  if (key == "seed") return bool(in >> log.seed);
  if (key == "fps") return bool(in >> log.fps) && log.fps > 0 && log.fps <= kMaxFps;
  if (key == "course") return bool(in >> log.course) && log.course > 0;
  if (key == "frames") return bool(in >> log.frames);
  if (key == "option") {
    std::string name, value;
    if (!(in >> name >> value)) return false;
    log.options.emplace_back(name, value);
    return true;
  }
  if (key == "pref" || key == "preff") return ParsePref(key, rest, log);
  if (key == "screen") {
    PixelSize size;
    if (!ReadSize(in, size)) return false;
    log.screen = size;
    return true;
  }
  if (key == "input" || key == "key" || key == "focus" || key == "resize") return ParseEvent(key, rest, log);
  if (key == "hash") {
    ReplayHash h;
    if (!ParseState(rest, h)) return false;
    log.hashes.push_back(h);
    return true;
  }
  return false;
}

// What a record of `key` should have held, for the message of one that does not read.
std::string Expected(const std::string& key) {
  if (key == "pref" || key == "preff") {
    std::string known;
    ForEachStoredKey([&](std::string_view k) { known += (known.empty() ? "" : ", ") + std::string(k); });
    return "a preference the game keeps (" + known + ") and " +
           (key == "pref" ? "an integer from -2147483648 to 2147483647" : "a finite number");
  }
  return "a seed, fps, course, option, pref, screen, input, key, focus, resize, hash or frames record";
}

// A recording hashes every second of game time, which runs at least half as fast as the frames
// (the slowest game speed is 70 %): a frame count far past its hashes would play on for ever.
void CheckLength(const ReplayLog& log, const std::string& file, int framesLine) {
  const uint64_t most = 2 * uint64_t(log.fps) * (uint64_t(log.hashes.size()) + 1);
  if (log.frames > most)
    Bad(file, framesLine,
        ("at most " + std::to_string(most) + " frames for the " + std::to_string(log.hashes.size()) +
         " seconds of hashes it holds")
            .c_str(),
        "frames " + std::to_string(log.frames));
}

// Nine significant digits are enough to bring any finite float back to the same bits: 0.1f is
// written as 0.100000001.
std::string Float(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
  return buffer;
}

const char* NameOf(InputKey key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return "space";
}

std::string SizeText(PixelSize size) { return std::to_string(size.width) + " " + std::to_string(size.height); }

std::string EventLine(const ReplayEvent& e) {
  const InputEvent& in = e.input;
  std::string frame = std::to_string(e.frame);
  const char* phase = in.phase == PointerPhase::Down ? "down" : "up";
  // Tested before the kind, because a resize is marked by this optional field and leaves its input
  // part unused.
  if (e.resize) return "resize " + frame + " " + SizeText(*e.resize) + "\n";
  switch (in.kind) {
    case InputEvent::Kind::Key:
      return "key " + frame + " " + NameOf(in.key) + " " + phase + "\n";
    case InputEvent::Kind::Focus:
      return "focus " + frame + (in.focused ? " gained\n" : " lost\n");
    case InputEvent::Kind::Pointer:
      break;
  }
  // An empty path means that the pointer hit was recorded as a pixel. The target comes last on the
  // line because a path may contain spaces.
  std::string target = in.path.empty() ? "px " + Float(in.pixel.x) + " " + Float(in.pixel.y) : in.path;
  return "input " + frame + " " + phase + " " + std::to_string(in.pointer) + " " + target + "\n";
}

}  // namespace

// The first entry of that name wins if there are several.
std::string ReplayLog::Option(std::string_view name, std::string fallback) const {
  for (const auto& [key, value] : options)
    if (key == name) return value;
  return fallback;
}

// ParseState reads this text back, so labels, order and number bases must agree with its format.
// The hex fields are padded to eight digits, so a value of 255 shows as 000000ff.
std::string FormatState(const ReplayState& s) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "knife=%08x score=%d progress=%08x level=%d objects=%llu random=%08x", s.knife,
                s.score, s.progress, s.level, (unsigned long long)s.objects, s.random);
  return buffer;
}

// Empty when the states agree. A score of 12 against 10 with a differing random value gives "score
// 12 (recorded 10), random source".
std::string DescribeDifference(const ReplayState& now, const ReplayState& was) {
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  auto both = [](auto a, auto b) { return std::to_string(a) + " (recorded " + std::to_string(b) + ")"; };
  if (now.knife != was.knife) add("knife pose");
  if (now.score != was.score) add("score " + both(now.score, was.score));
  // The comparison is on the bits, so it catches a difference in the last place. The text shows
  // six decimals, and two such values can therefore print alike.
  if (now.progress != was.progress) add("progress " + both(FloatOfBits(now.progress), FloatOfBits(was.progress)));
  if (now.level != was.level) add("level " + both(now.level, was.level));
  if (now.objects != was.objects) add("live objects " + both(now.objects, was.objects));
  if (now.random != was.random) add("random source");
  return out;
}

std::string FormatReplay(const ReplayLog& log) {
  std::string out = std::string(kMagic) + "\n";
  out += "seed " + std::to_string(log.seed) + "\nfps " + std::to_string(log.fps) + "\n";
  out += "course " + std::to_string(log.course) + "\n";
  for (const auto& [name, value] : log.options) out += "option " + name + " " + value + "\n";
  for (const auto& [name, value] : log.intPrefs) out += "pref " + name + " " + std::to_string(value) + "\n";
  for (const auto& [name, value] : log.floatPrefs) out += "preff " + name + " " + Float(value) + "\n";
  if (log.screen) out += "screen " + SizeText(*log.screen) + "\n";
  // Events and hashes in the order they happened, so a reader follows the run.
  std::size_t e = 0;
  for (const ReplayHash& h : log.hashes) {
    uint64_t frameOfHash = uint64_t(h.second) * uint64_t(log.fps);
    for (; e < log.events.size() && log.events[e].frame < frameOfHash; ++e) out += EventLine(log.events[e]);
    out += "hash " + std::to_string(h.second) + " " + FormatState(h.state) + "\n";
  }
  for (; e < log.events.size(); ++e) out += EventLine(log.events[e]);
  out += "frames " + std::to_string(log.frames) + "\n";
  return out;
}

ReplayLog ParseReplay(std::string_view text, const std::string& file) {
  ReplayLog log;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  int framesLine = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != kMagic) Bad(file, number, "\"sugarblade-replay 1\"", line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (!ParseRecord(key, rest, log)) Bad(file, number, Expected(key).c_str(), line);
    if (key == "frames") framesLine = number;
  }
  if (number == 0) Bad(file, 1, "\"sugarblade-replay 1\"", "");
  if (framesLine == 0) Bad(file, number, "a closing \"frames N\" record (was the recording cut short?)", line);
  CheckLength(log, file, framesLine);
  return log;
}

std::string CourseVersionMismatch(const ReplayLog& log, const std::string& file) {
  if (log.course == kCourseVersion) return {};
  std::string needed = std::to_string(log.course);
  return file + ": recorded with course version " + needed + ", this build plays version " +
         std::to_string(kCourseVersion) + ": replay it with a build of version " + needed;
}

ReplayLog LoadReplay(const std::string& path) {
  // An hour of play is about 1 MB: a hash a second and the presses.
  constexpr std::size_t kMaxReplayBytes = std::size_t(64) << 20;
  std::string why;
  std::optional<std::string> text = ReadFileText(path, kMaxReplayBytes, why);
  if (!text) throw ReplayError(path + ": " + why);
  return ParseReplay(*text, path);
}

}  // namespace sb
