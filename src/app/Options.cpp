#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/AssetRoots.h"
#include "platform/sdk/UserDataPath.h"
#include "platform/ui/Catalog.h"
#include "state/Daily.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

// CLI11 would wrap a seed past 2^64 - 1 around without a word.
std::string SeedInRange(const std::string& s) {
  uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
  // Both tests are needed: an overflow sets ec, while "12x" parses as 12 and shows up as text left
  // over. A minus sign fails too, as from_chars takes none for an unsigned type.
  if (ec == std::errc() && end == s.data() + s.size()) return {};
  return "expected a seed from 0 to 18446744073709551615, got " + s;
}

// A key the game never reads would be stored for good.
std::string KnownPrefKey(const std::string& key) {
  if (IsStoredKey(key)) return {};
  std::string known;
  // Lists the accepted keys in the message, so a mistyped name can be corrected from the error
  // alone.
  ForEachStoredKey([&](std::string_view k) { known += (known.empty() ? "" : ", ") + std::string(k); });
  return "unknown preference \"" + key + "\" (known: " + known + ")";
}

// A data folder that is a file or a device would play on without saving anything; an empty name
// would quietly mean the player's own folder.
std::string UsableFolder(const std::string& path) {
  if (path.empty()) return "expected a folder, got an empty name (leave --data-dir out for the usual folder)";
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return "expected a folder, but " + path + " is a file or a device";
  return {};
}

std::string LanguageCodes() {
  std::string codes;
  for (const Language& l : Languages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
  return codes;
}

std::string KnownLanguage(const std::string& code) {
  if (FindLanguage(code)) return {};
  return "unknown language \"" + code + "\" (known: " + LanguageCodes() + ")";
}

}  // namespace

// The first usable source wins, and a variable that is set but empty counts as unset. With
// xdgDataHome "/data" the result is "/data/sugarblade", whatever the other two hold.
std::string DataDirFor(const char* xdgDataHome, const char* home, const std::string& systemPath) {
  if (xdgDataHome && *xdgDataHome) return std::string(xdgDataHome) + "/sugarblade";
  if (home && *home) return std::string(home) + "/.local/share/sugarblade";
  if (!systemPath.empty()) return systemPath;
  return "./sugarblade-data";
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // UserDataPath is called just when neither variable can supply a folder.
  bool desktop = (xdg && *xdg) || (home && *home);
  return DataDirFor(xdg, home, desktop ? std::string() : UserDataPath("sugarblade"));
}

ParseResult ParseOptions(int argc, char** argv) {
  ParseResult r;
  Options& o = r.options;
  o.scene = (RunningAssetRoots().authored / "scene.json").string();
  CLI::App app{"sugarblade: hold to lower the blade, slice the sweets, miss the walls."};
  app.set_version_flag("--version", std::string("sugarblade ") + SUGARBLADE_VERSION);
  uint64_t frames = 0;
  std::string size;
  std::string gl = "core";
  app.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
  app.add_flag("--lockstep", o.lockstep, "In a window too, step whole frames of the game's rate, as --headless does");
  auto* framesOpt =
      app.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(uint64_t(1), uint64_t(1) << 40));
  app.add_option("--seed", o.seed, "Seed of the random source")->check(SeedInRange);
  auto* dataDirOpt = app.add_option("--data-dir", o.dataDir, "Folder for preferences, log, analytics and screenshots")
                         ->check(UsableFolder);
  app.add_option("--scene", o.scene, "Scene file to load")->check(CLI::ExistingFile);
  app.add_flag("--stats", o.stats, "Print one JSON line of figures at exit");
  app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file");
  auto* inputOpt =
      app.add_option("--input", o.input, "Scripted input file for headless runs")->check(CLI::ExistingFile);
  app.add_option("--audio", o.audio, "Audio backend")->check(CLI::IsMember({"openal", "null"}));
  app.add_option("--ads", o.ads, "House-ad behaviour")->check(CLI::IsMember({"fill", "nofill", "offline"}));
  app.add_option("--gl", gl, "OpenGL flavour: 3.3 core, or ES 3.0 as on phones")->check(CLI::IsMember({"core", "es"}));
  app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_option("--lang", o.lang, "Texts in this language for this run: " + LanguageCodes())->check(KnownLanguage);
  app.add_flag("--frame-overlay", o.frameOverlay, "Show the frame-time overlay from the start (F3 in a window)");
  app.add_flag("--reduced-motion", o.reducedMotion,
               "Soften camera shake, flashes and the background's brightening (as the ReducedMotion preference)");
  app.add_option("--size", size, "Window size WxH")->check([](const std::string& s) {
    return std::regex_match(s, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}"))
               ? std::string()
               : std::string("expected WxH, e.g. 540x960");
  });
  std::vector<std::string> prefs;
  app.add_option("--pref", prefs, "Set an integer preference before the first frame, KEY=VALUE")
      ->check([](const std::string& s) {
        if (!std::regex_match(s, std::regex("[A-Za-z][A-Za-z0-9]*=-?[0-9]{1,9}")))
          return std::string("expected KEY=VALUE, e.g. Level=50");
        return KnownPrefKey(s.substr(0, s.find('=')));
      });
  auto* botOpt = app.add_option("--bot", o.bot, "A computer player plays: novice, casual or expert")
                     ->check(CLI::IsMember({"novice", "casual", "expert"}));
  app.add_option("--levels", o.levels, "Stop after N level ends (crashes or finishes)")->check(CLI::Range(1, 1000000));
  app.add_option("--record", o.record, "Write a replay of the run to FILE");
  // A replay brings all of its run's input: another source would make it a different run.
  app.add_option("--replay", o.replay, "Play a replay back and check its state hashes")
      ->check(CLI::ExistingFile)
      ->excludes(botOpt)
      ->excludes(inputOpt);
  app.add_option("--preview", o.preview, "Write the whole course of LEVEL as a PNG (with --seed) and exit")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--preview-file", o.previewFile, "Where --preview writes its PNG");
  std::string daily;
  auto* dailyOpt =
      app.add_option("--daily", daily, "Play the daily course of DATE (YYYY-MM-DD, UTC) as if it were today")
          ->check([](const std::string& s) {
            return ParseDailyDate(s) ? std::string()
                                     : "expected a date YYYY-MM-DD from 1970-01-02 to 9999-12-31, got " + s;
          });
  app.add_option("--crash-drill", o.crashDrill, "")->group("")->check(CLI::IsMember({"assert", "error", "signal"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    r.exitCode = app.exit(e);
    return r;
  } catch (const CLI::CallForVersion& e) {
    r.exitCode = app.exit(e);
    return r;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
    r.exitCode = 2;
    return r;
  }
  if (*framesOpt) o.frames = frames;
  if (*dailyOpt) o.daily = ParseDailyDate(daily);
  o.gl = ParseGlApi(gl).value_or(GlApi::Core);
  for (const std::string& p : prefs) {
    std::size_t eq = p.find('=');
    o.prefs.emplace_back(p.substr(0, eq), std::stoi(p.substr(eq + 1)));
  }
  if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height);
  o.dataDirGiven = dataDirOpt->count() > 0;
  if (o.dataDirGiven && o.dataDir.empty()) {
    std::fprintf(stderr, "--data-dir: %s\n", UsableFolder(o.dataDir).c_str());
    r.exitCode = 2;
    return r;
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return r;
}

}  // namespace sb
