#include "app/GhostRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ReplayLog.h"
#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "state/Daily.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMagic = "sugarblade-ghost 1";
constexpr const char* kExtension = ".ghost";

[[noreturn]] void Bad(const std::string& file, int line, const std::string& what, const std::string& got) {
  throw GhostRecordError(file + ":" + std::to_string(line) + ": expected " + what + ", got \"" + got + "\"");
}

template <class T>
bool ReadWhole(std::string_view word, T& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// "name value": the header line of `name`, its value read whole.
template <class T>
void ReadHeader(std::istream& in, int& line, const char* name, T& value, const std::string& file) {
  std::string text;
  ++line;
  if (!std::getline(in, text)) Bad(file, line, std::string("\"") + name + " N\"", "");
  const std::string prefix = std::string(name) + " ";
  if (text.rfind(prefix, 0) != 0 || !ReadWhole(std::string_view(text).substr(prefix.size()), value))
    Bad(file, line, std::string("\"") + name + " N\"", text);
}

KnifeSample ReadSample(const std::string& text, int line, const std::string& file) {
  const std::size_t space = text.find(' ');
  KnifeSample s;
  int percent = -1;
  if (space == std::string::npos || !ParseFinite(std::string_view(text).substr(0, space), s.y) ||
      !ReadWhole(std::string_view(text).substr(space + 1), percent) || percent < 0 || percent > 100)
    Bad(file, line, "a sample: the knife's height and the blade's depth in percent (0 to 100)", text);
  s.blade = float(percent) / 100.f;
  return s;
}

// The level of "level-12"; none for any other name.
std::optional<int> LevelOf(std::string_view course) {
  int level = 0;
  if (course.rfind("level-", 0) != 0 || !ReadWhole(course.substr(6), level) || level < 1) return std::nullopt;
  return level;
}

std::optional<int32_t> DayOf(std::string_view course) {
  if (course.rfind("daily-", 0) != 0) return std::nullopt;
  return ParseDailyDate(course.substr(6));
}

bool IsCourse(std::string_view course) { return LevelOf(course) || DayOf(course); }

}  // namespace

std::string FormatGhostRecord(const GhostRun& run) {
  std::string out = std::string(kMagic) + "\n";
  out += "course " + std::to_string(kCourseVersion) + "\nseed " + std::to_string(run.seed) + "\n";
  out += "multiplier " + std::to_string(run.multiplier) + "\nscore " + std::to_string(run.score) + "\n";
  out += "samples " + std::to_string(run.track.size()) + "\n";
  for (const KnifeSample& s : run.track) {
    char line[64];  // room for the widest float "%.2f" prints
    std::snprintf(line, sizeof line, "%.2f %ld\n", double(s.y), std::lround(s.blade * 100.f));
    out += line;
  }
  return out;
}

GhostRecord ParseGhostRecord(std::string_view text, const std::string& file) {
  std::istringstream in{std::string(text)};
  std::string magic;
  if (!std::getline(in, magic) || magic != kMagic) Bad(file, 1, std::string("\"") + kMagic + "\"", magic);
  GhostRecord record;
  int line = 1;
  std::size_t samples = 0;
  ReadHeader(in, line, "course", record.course, file);
  ReadHeader(in, line, "seed", record.run.seed, file);
  ReadHeader(in, line, "multiplier", record.run.multiplier, file);
  ReadHeader(in, line, "score", record.run.score, file);
  ReadHeader(in, line, "samples", samples, file);
  if (samples > kMaxGhostSamples)
    Bad(file, line, "at most " + std::to_string(kMaxGhostSamples) + " samples", std::to_string(samples));
  record.run.track.reserve(samples);
  std::string sample;
  while (record.run.track.size() < samples) {
    ++line;
    if (!std::getline(in, sample))
      Bad(file, line, std::to_string(samples) + " samples (was the record cut short?)",
          std::to_string(record.run.track.size()) + " of them");
    record.run.track.push_back(ReadSample(sample, line, file));
  }
  return record;
}

GhostRecords::GhostRecords(std::string folder) : folder_(std::move(folder)) {}

const GhostRun* GhostRecords::Best(const std::string& course) {
  auto found = runs_.find(course);
  if (found == runs_.end()) found = runs_.emplace(course, Load(course)).first;
  return found->second ? &*found->second : nullptr;
}

void GhostRecords::Offer(const std::string& course, GhostRun run) {
  if (!IsCourse(course)) return;
  if (const GhostRun* best = Best(course); best && run.score <= best->score) return;
  if (!Save(course, run)) return;
  log::Info("ghost: the best run of {} ({} points) is kept for its ghost", course, run.score);
  runs_[course] = std::move(run);
  DropUnneeded();
}

std::optional<GhostRun> GhostRecords::Load(const std::string& course) const {
  if (folder_.empty() || !IsCourse(course)) return std::nullopt;
  const std::string path = (fs::path(folder_) / (course + kExtension)).string();
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  try {
    std::string why;
    std::optional<std::string> text = ReadFileText(path, kMaxGhostRecordBytes, why);
    if (!text) throw GhostRecordError(path + ": " + why);
    GhostRecord record = ParseGhostRecord(*text, path);
    if (record.course != kCourseVersion) {
      log::Info(
          "ghost: {} was recorded with course version {}, this build plays version {}: its course is "
          "another one now; the record is dropped",
          path, record.course, kCourseVersion);
      fs::remove(path, ec);
      return std::nullopt;
    }
    return std::move(record.run);
  } catch (const GhostRecordError& e) {
    // Left in place: a better run writes over it.
    log::Warn("ghost: {}; the level is played without its ghost", e.what());
    return std::nullopt;
  }
}

bool GhostRecords::Save(const std::string& course, const GhostRun& run) const {
  if (folder_.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path path = fs::path(folder_) / (course + kExtension);
  // Written beside and moved over, so a cut-off write leaves the last best in place.
  const fs::path part = fs::path(path).concat(".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << FormatGhostRecord(run);
    if (!out.flush()) {
      log::Warn("ghost: cannot write {}; the best run stays the one kept before", part.string());
      return false;
    }
  }
  fs::rename(part, path, ec);
  if (ec) log::Warn("ghost: cannot write {}: {}; the best run stays the one kept before", path.string(), ec.message());
  return !ec;
}

std::vector<std::string> GhostRecords::Courses() const {
  std::vector<std::string> courses;
  if (folder_.empty()) {
    for (const auto& [course, run] : runs_)
      if (run) courses.push_back(course);
    return courses;
  }
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec))
    if (e.path().extension() == kExtension && IsCourse(e.path().stem().string()))
      courses.push_back(e.path().stem().string());
  std::sort(courses.begin(), courses.end());
  return courses;
}

// Levels only go up and a daily course is played on its day: only the latest are still of use.
void GhostRecords::DropUnneeded() {
  std::vector<std::pair<int, std::string>> levels, days;
  for (const std::string& course : Courses()) {
    if (std::optional<int> level = LevelOf(course)) levels.emplace_back(*level, course);
    if (std::optional<int32_t> day = DayOf(course)) days.emplace_back(*day, course);
  }
  std::sort(levels.rbegin(), levels.rend());
  std::sort(days.rbegin(), days.rend());
  for (std::size_t i = kGhostLevelsKept; i < levels.size(); ++i) Drop(levels[i].second, "level");
  for (std::size_t i = kDailyGhostsKept; i < days.size(); ++i) Drop(days[i].second, "daily course");
}

void GhostRecords::Drop(const std::string& course, const char* why) {
  runs_.erase(course);
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove(fs::path(folder_) / (course + kExtension), ec);
  log::Info("ghost: the record of {} is dropped: the later {} records are the ones of use", course, why);
}

std::vector<std::string> GhostRecords::CourseNotes() {
  std::vector<std::string> notes;
  for (const std::string& course : Courses()) {
    if (!LevelOf(course)) continue;
    if (const GhostRun* run = Best(course))
      notes.push_back(course + ":" + std::to_string(run->seed) + ":" + std::to_string(run->multiplier) + ":" +
                      std::to_string(run->score));
  }
  return notes;
}

bool GhostRecords::Restore(std::string_view note) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = note.find(':', start);
    parts.push_back(note.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  GhostRun run;
  if (parts.size() != 4 || !LevelOf(parts[0]) || !ReadWhole(parts[1], run.seed) ||
      !ReadWhole(parts[2], run.multiplier) || !ReadWhole(parts[3], run.score))
    return false;
  runs_[std::string(parts[0])] = std::move(run);
  return true;
}

}  // namespace sb
