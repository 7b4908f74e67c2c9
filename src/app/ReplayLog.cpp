#include "app/ReplayLog.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sb {
namespace {

constexpr const char* kMagic = "sugarblade-replay 1";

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

bool ParseEvent(const std::string& rest, ReplayEvent& e) {
  std::istringstream in(rest);
  std::string phase;
  if (!(in >> e.frame >> phase >> e.pointer) || (phase != "down" && phase != "up")) return false;
  e.phase = phase == "down" ? PointerPhase::Down : PointerPhase::Up;
  // The rest of the line is the object's path, which may hold spaces ("Main Camera").
  std::getline(in >> std::ws, e.path);
  return !e.path.empty();
}

// One record; false when its fields do not read.
bool ParseRecord(const std::string& key, const std::string& rest, ReplayLog& log) {
  std::istringstream in(rest);
  if (key == "seed") return bool(in >> log.seed);
  if (key == "fps") return bool(in >> log.fps) && log.fps > 0;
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
  if (key == "input") {
    ReplayEvent e;
    if (!ParseEvent(rest, e)) return false;
    if (!log.events.empty() && e.frame < log.events.back().frame) return false;
    log.events.push_back(e);
    return true;
  }
  if (key == "hash") {
    ReplayHash h;
    if (!ParseState(rest, h)) return false;
    log.hashes.push_back(h);
    return true;
  }
  return false;
}

std::string EventLine(const ReplayEvent& e) {
  return "input " + std::to_string(e.frame) + (e.phase == PointerPhase::Down ? " down " : " up ") +
         std::to_string(e.pointer) + " " + e.path + "\n";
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
  for (const auto& [name, value] : log.options) out += "option " + name + " " + value + "\n";
  char buffer[64];
  for (const auto& [name, value] : log.intPrefs) out += "pref " + name + " " + std::to_string(value) + "\n";
  for (const auto& [name, value] : log.floatPrefs) {
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    out += "preff " + name + " " + buffer + "\n";
  }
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
      Bad(file, number, "a seed, fps, option, pref, input, hash or frames record", line);
    sawFrames |= key == "frames";
  }
  if (number == 0) Bad(file, 1, "\"sugarblade-replay 1\"", "");
  if (!sawFrames) Bad(file, number, "a closing \"frames N\" record (was the recording cut short?)", line);
  return log;
}

ReplayLog LoadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayError(path + ": cannot read the replay");
  std::stringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), path);
}

}  // namespace sb
