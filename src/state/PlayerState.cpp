#include "state/PlayerState.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "state/Daily.h"
#include "state/GameSpeed.h"

namespace sb {
namespace {

// Counters that move by one per event stay this far from the int limits, so +1 and -1 never overflow.
constexpr int32_t kCounterLimit = 1'000'000'000;

// Switches mean on only when exactly 1 ("RateDone": done unless 0): any int is one of the two.
constexpr int32_t kAnyMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kAnyMax = std::numeric_limits<int32_t>::max();

// Every key the game keeps, its first-launch value and the range the game can use it in.
struct StoredKey {
  const char* key;
  int32_t first;
  int32_t min, max;
};

constexpr StoredKey kStoredKeys[] = {
    {"FirstLaunch", 1, kAnyMin, kAnyMax},
    {"Music", 1, kAnyMin, kAnyMax},
    {"Vibrate", 0, kAnyMin, kAnyMax},
    {"Level", 1, 1, kMaxStoredLevel},
    {"LevelsCount", 300, 1, kMaxStoredLevel},
    {"Money", 0, 0, kCounterLimit},
    {"CurrentSkin", 0, 0, 4},
    {"SkinCount", 5, 1, 5},
    {"Highscore", 0, 0, kCounterLimit},
    {"Multiplier", 0, 0, kMaxStoredMultiplier},
    {"Skin0", 1, kAnyMin, kAnyMax},
    {"Skin1", 0, kAnyMin, kAnyMax},
    {"Skin2", 0, kAnyMin, kAnyMax},
    {"Skin3", 0, kAnyMin, kAnyMax},
    {"Skin4", 0, kAnyMin, kAnyMax},
    {"CurrentOpen", 1, 1, kCounterLimit},  // 1-based: below 1 no detail would ever show again
    {"LastOpenLevelNumber", 0, 0, kMaxStoredLevel},
    {"CountOfChocoDetail", 1, 1, 1000},
    {"EnableNotif", 0, kAnyMin, kAnyMax},
    {"KnifeModel", 0, 0, 1000},
    {"Waffle", 0, kAnyMin, kAnyMax},
    {"Chupa", 0, kAnyMin, kAnyMax},
    {"Kinder", 0, kAnyMin, kAnyMax},
    {"Marmelad", 0, kAnyMin, kAnyMax},
    {"Oreo", 0, kAnyMin, kAnyMax},
    {"Lollipop", 0, kAnyMin, kAnyMax},
    {"Interstitial", 5, -kCounterLimit, kCounterLimit},
    {"RateCounter", 5, -kCounterLimit, kCounterLimit},
    {"RateDone", 0, kAnyMin, kAnyMax},
    {"TapToggle", 0, kAnyMin, kAnyMax},
    {"ReducedMotion", 0, kAnyMin, kAnyMax},  // the REDUCED MOTION switch
    {"MusicLoop", 1, kAnyMin, kAnyMax},      // the MUSIC switch ("Music" is SOUND's)
    {"GameSpeed", kDefaultGameSpeed, 70, 100},
    {"DailyDay", 0, 0, kMaxDailyDay},  // the last daily course played; 0: none yet
    {"DailyBest", 0, 0, kCounterLimit},
    {"DailyStreak", 0, 0, kCounterLimit},
    {"Ghost", 0, kAnyMin, kAnyMax},         // the ghost of the best run: off unless 1
    {"GuideLearned", 0, kAnyMin, kAnyMax},  // state/Guide.h writes it, from the stored level
    {"KnifeChosen", 0, kAnyMin, kAnyMax},   // 1: the knife in hand was chosen in the collection
    {"Language", 0, 0, kCounterLimit},      // the chosen language's number; 0: the system's
};

// What the key holds, for the log line.
std::string Found(const PrefStore& prefs, std::string_view key) {
  if (!prefs.HasKey(key)) return "no value";
  if (prefs.HasInt(key)) return std::to_string(prefs.GetInt(key));
  return fmt::format("the float {}", prefs.GetFloat(key));
}

void Repair(PrefStore& prefs, const StoredKey& k) {
  if (!prefs.HasKey(k.key)) {
    log::Warn("prefs: key \"{}\" holds no value; writing its first value {}", k.key, k.first);
    prefs.SetInt(k.key, k.first);
    return;
  }
  if (!prefs.HasInt(k.key)) {
    log::Warn("prefs: key \"{}\" holds {}, not an int; writing its first value {}", k.key, Found(prefs, k.key),
              k.first);
    prefs.SetInt(k.key, k.first);
    return;
  }
  const int32_t value = prefs.GetInt(k.key);
  if (value >= k.min && value <= k.max) return;
  const int32_t repaired = value < k.min ? k.min : k.max;
  log::Warn("prefs: key \"{}\" holds {}, outside {}..{}; writing {}", k.key, value, k.min, k.max, repaired);
  prefs.SetInt(k.key, repaired);
}

// How many of the keys the game writes hold a value, "FirstLaunch" left out.
int OtherKeysHeld(const PrefStore& prefs) {
  int held = prefs.HasKey("ProgressWidth") ? 1 : 0;
  for (const StoredKey& k : kStoredKeys)
    if (std::string_view(k.key) != "FirstLaunch" && prefs.HasKey(k.key)) ++held;
  return held;
}

}  // namespace

void WriteFirstLaunchKeys(PrefStore& prefs) {
  if (prefs.HasKey("FirstLaunch")) return;
  // The mark alone can be lost (a damaged row is skipped when the file is read): a store that holds
  // the game's other keys has seen a launch, and its level, record and unlocks stay. The repair
  // then gives each key that is missing its first value, one line each.
  if (const int held = OtherKeysHeld(prefs); held > 0) {
    log::Warn(
        "prefs: key \"FirstLaunch\" is missing but {} other keys are stored: not a first launch; "
        "writing it, and first values only where keys are missing",
        held);
    prefs.SetInt("FirstLaunch", 1);
    return;
  }
  prefs.SetInt("FirstLaunch", 1);
  prefs.SetInt("Music", 1);
  prefs.SetInt("Vibrate", 0);
  prefs.SetInt("Level", 1);
  prefs.SetInt("LevelsCount", 300);
  prefs.SetInt("Money", 0);
  prefs.SetInt("CurrentSkin", 0);
  prefs.SetInt("SkinCount", 5);
  prefs.SetInt("Highscore", 0);
  prefs.SetInt("Multiplier", 0);
  for (int i = 0; i < 5; ++i) prefs.SetInt("Skin" + std::to_string(i), 0);
  prefs.SetInt("Skin0", 1);
  prefs.SetInt("CurrentOpen", 1);
  prefs.SetInt("LastOpenLevelNumber", 0);
  prefs.SetInt("CountOfChocoDetail", 1);
  prefs.SetInt("EnableNotif", 0);
  prefs.SetInt("KnifeModel", 0);
  for (const char* sweet : {"Waffle", "Chupa", "Kinder", "Marmelad", "Oreo", "Lollipop"}) prefs.SetInt(sweet, 0);
  prefs.SetInt("Interstitial", 5);
  prefs.SetInt("TapToggle", 0);
  prefs.SetInt("GameSpeed", kDefaultGameSpeed);
  for (const char* daily : {"DailyDay", "DailyBest", "DailyStreak"}) prefs.SetInt(daily, 0);
  prefs.SetInt("Ghost", 0);
  prefs.SetInt("KnifeChosen", 0);
}

void WriteRateKeys(PrefStore& prefs) {
  if (prefs.HasKey("RateCounter")) return;
  if (prefs.HasKey("RateDone")) {
    // Written together, so only the counter was lost: an answered dialog stays answered.
    log::Warn(
        "prefs: key \"RateCounter\" is missing but \"RateDone\" holds {}; writing RateCounter 5 and "
        "keeping RateDone",
        Found(prefs, "RateDone"));
    prefs.SetInt("RateCounter", 5);
    return;
  }
  prefs.SetInt("RateCounter", 5);
  prefs.SetInt("RateDone", 0);
}

void WriteAssistKeys(PrefStore& prefs) {
  if (!prefs.HasKey("TapToggle")) prefs.SetInt("TapToggle", 0);
  if (!prefs.HasKey("ReducedMotion")) prefs.SetInt("ReducedMotion", 0);
  if (!prefs.HasKey("MusicLoop")) prefs.SetInt("MusicLoop", 1);
  if (!prefs.HasKey("GameSpeed")) prefs.SetInt("GameSpeed", kDefaultGameSpeed);
  for (const char* daily : {"DailyDay", "DailyBest", "DailyStreak"})
    if (!prefs.HasKey(daily)) prefs.SetInt(daily, 0);
  if (!prefs.HasKey("Ghost")) prefs.SetInt("Ghost", 0);
  // Before the collection no knife was chosen: each unlocked one went in hand, as it still does.
  if (!prefs.HasKey("KnifeChosen")) prefs.SetInt("KnifeChosen", 0);
  if (!prefs.HasKey("Language")) prefs.SetInt("Language", 0);
}

void RepairStoredValues(PrefStore& prefs) {
  for (const StoredKey& k : kStoredKeys) Repair(prefs, k);
}

void RecordProgressWidth(PrefStore& prefs, float authoredWidth) {
  if (!prefs.HasKey("ProgressWidth")) {
    prefs.SetFloat("ProgressWidth", authoredWidth);
    return;
  }
  const float stored = prefs.GetFloat("ProgressWidth");
  const bool isInt = prefs.HasInt("ProgressWidth");
  // The range test negated, so that NaN fails it too.
  if (isInt || !(stored >= kMinProgressWidth && stored <= kMaxProgressWidth)) {
    log::Warn("prefs: key \"ProgressWidth\" holds {}, {}; writing the bar's width {}", Found(prefs, "ProgressWidth"),
              isInt ? "not a float" : fmt::format("outside {}..{}", kMinProgressWidth, kMaxProgressWidth),
              authoredWidth);
    prefs.SetFloat("ProgressWidth", authoredWidth);
  }
}

bool IsStoredKey(std::string_view key) {
  for (const StoredKey& k : kStoredKeys)
    if (key == k.key) return true;
  return false;
}

void ForEachStoredKey(const std::function<void(std::string_view)>& visit) {
  for (const StoredKey& k : kStoredKeys) visit(k.key);
}

bool WriteUnlock(PrefStore& prefs, std::string_view tag) {
  static constexpr std::pair<std::string_view, std::string_view> kSweets[] = {
      {"OpenWaffle", "Waffle"},     {"OpenChupa", "Chupa"}, {"OpenKinder", "Kinder"},
      {"OpenMarmelad", "Marmelad"}, {"OpenOreo", "Oreo"},   {"OpenLollipop", "Lollipop"}};
  for (auto [open, key] : kSweets)
    if (tag == open) {
      prefs.SetInt(key, 1);
      return true;
    }
  if (tag == "OpenKnife") {
    if (!KnifeChosen(prefs)) prefs.SetInt("KnifeModel", prefs.GetInt("KnifeModel") + 1);
  } else if (tag == "OpenChocoSlice")
    prefs.SetInt("CountOfChocoDetail", prefs.GetInt("CountOfChocoDetail") + 1);
  else
    return false;
  return true;
}

void ChooseKnife(PrefStore& prefs, int model) {
  prefs.SetInt("KnifeModel", model);
  prefs.SetInt("KnifeChosen", 1);
}

bool KnifeChosen(const PrefStore& prefs) { return prefs.GetInt("KnifeChosen") == 1; }

}  // namespace sb
