#include "app/ReplayLog.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/NumberText.h"

namespace sb {
namespace {

constexpr const char* kMagic = "sugarblade-replay 1";

struct KeyName {
  InputKey key;
  const char* name;
};
constexpr KeyName kKeyNames[] = {{InputKey::Space, "space"}, {InputKey::GamepadA, "gamepad"}, {InputKey::Back, "back"}};

[[noreturn]] void Bad(const std::string& file, int line, const char* what, const std::string& got) {
  throw ReplayError(file + ":" + std::to_string(line) + ": expected " + what + ", got \"" + got + "\"");
}

float FloatOfBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool ParseState(const std::string& rest, ReplayHash& h) {
  unsigned knife = 0, progress = 0, random = 0;
  unsigned long long objects = 0;
  int used = 0;
  int n = std::sscanf(rest.c_str(), "%d knife=%x score=%d progress=%x level=%d objects=%llu random=%x%n", &h.second,
                      &knife, &h.state.score, &progress, &h.state.level, &objects, &random, &used);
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
  return !target.empty() && target.rfind("px ", 0) != 0;
}

bool ParseKey(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  std::string name;
  if (!(in >> e.frame >> name)) return false;
  const auto* known = std::find_if(std::begin(kKeyNames), std::end(kKeyNames), [&](auto& k) { return name == k.name; });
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
  bool read = key == "input"   ? ParsePointer(rest, e)
              : key == "key"   ? ParseKey(rest, e)
              : key == "focus" ? ParseFocus(rest, e)
                               : ParseResize(rest, e);
  if (!read || (!log.events.empty() && e.frame < log.events.back().frame)) return false;
  log.events.push_back(std::move(e));
  return true;
}

// One record; false when its fields do not read.
bool ParseRecord(const std::string& key, const std::string& rest, ReplayLog& log) {
  std::istringstream in(rest);
  if (key == "seed") return bool(in >> log.seed);
  if (key == "fps") return bool(in >> log.fps) && log.fps > 0;
  if (key == "course") return bool(in >> log.course) && log.course > 0;
  if (key == "frames") return bool(in >> log.frames);
  if (key == "option") {
    std::string name, value;
    if (!(in >> name >> value)) return false;
    log.options.emplace_back(name, value);
    return true;
  }
  if (key == "pref" || key == "preff") {
    std::string name;
    double value = 0;
    if (!(in >> name >> value)) return false;
    if (key == "pref") log.intPrefs.emplace_back(name, int(value));
    if (key == "preff") log.floatPrefs.emplace_back(name, float(value));
    return true;
  }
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
  if (e.resize) return "resize " + frame + " " + SizeText(*e.resize) + "\n";
  switch (in.kind) {
    case InputEvent::Kind::Key:
      return "key " + frame + " " + NameOf(in.key) + " " + phase + "\n";
    case InputEvent::Kind::Focus:
      return "focus " + frame + (in.focused ? " gained\n" : " lost\n");
    case InputEvent::Kind::Pointer:
      break;
  }
  std::string target = in.path.empty() ? "px " + Float(in.pixel.x) + " " + Float(in.pixel.y) : in.path;
  return "input " + frame + " " + phase + " " + std::to_string(in.pointer) + " " + target + "\n";
}

}  // namespace

std::string ReplayLog::Option(std::string_view name, std::string fallback) const {
  for (const auto& [key, value] : options)
    if (key == name) return value;
  return fallback;
}

std::string FormatState(const ReplayState& s) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "knife=%08x score=%d progress=%08x level=%d objects=%llu random=%08x", s.knife,
                s.score, s.progress, s.level, (unsigned long long)s.objects, s.random);
  return buffer;
}

std::string DescribeDifference(const ReplayState& now, const ReplayState& was) {
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  auto both = [](auto a, auto b) { return std::to_string(a) + " (recorded " + std::to_string(b) + ")"; };
  if (now.knife != was.knife) add("knife pose");
  if (now.score != was.score) add("score " + both(now.score, was.score));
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
  bool sawFrames = false;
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
    if (!ParseRecord(key, rest, log))
      Bad(file, number, "a seed, fps, course, option, pref, screen, input, key, focus, resize, hash or frames record",
          line);
    sawFrames |= key == "frames";
  }
  if (number == 0) Bad(file, 1, "\"sugarblade-replay 1\"", "");
  if (!sawFrames) Bad(file, number, "a closing \"frames N\" record (was the recording cut short?)", line);
  return log;
}

std::string CourseVersionMismatch(const ReplayLog& log, const std::string& file) {
  if (log.course == kCourseVersion) return {};
  std::string needed = std::to_string(log.course);
  return file + ": recorded with course version " + needed + ", this build plays version " +
         std::to_string(kCourseVersion) + ": replay it with a build of version " + needed;
}

ReplayLog LoadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayError(path + ": cannot read the replay");
  std::stringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), path);
}

}  // namespace sb
