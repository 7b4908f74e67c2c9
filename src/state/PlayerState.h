#pragma once
// What the game remembers between launches: the first values of the keys and the unlock writes.
#include <cstdint>
#include <functional>
#include <string_view>

namespace sb {

class PrefStore;

// The highest "Level" (and "LevelsCount") kept: the level formulas stay exact integers well past it.
inline constexpr int32_t kMaxStoredLevel = 1'000'000;
// The highest "Multiplier" (win streak) kept. The level formulas use at most kStreakCap of it
// (state/Level.h), so any stored streak gives finite settings.
inline constexpr int32_t kMaxStoredMultiplier = 1'000'000;

// The widths of the run's progress bar ("ProgressWidth") the game believes: from a pixel to the
// canvas's whole reference width.
inline constexpr float kMinProgressWidth = 1.f;
inline constexpr float kMaxProgressWidth = 1080.f;

// Writes the first-launch keys, in order, when "FirstLaunch" does not exist yet and neither does
// any other key of the game. A store that lacks only "FirstLaunch" (its row was damaged) gets
// that key alone, with a log line, and RepairStoredValues fills whatever else is missing.
void WriteFirstLaunchKeys(PrefStore& prefs);
// Writes "RateCounter" = 5 and "RateDone" = 0 when "RateCounter" does not exist yet; a stored
// "RateDone" is kept (the counter alone was lost), with a log line.
void WriteRateKeys(PrefStore& prefs);
// Writes "TapToggle" = 0, "ReducedMotion" = 0, "MusicLoop" = 1 (the music on), "GameSpeed" = 100, the daily course's
// "DailyDay", "DailyBest" and "DailyStreak" = 0, "Ghost" = 0, "KnifeChosen" = 0 and "Language" = 0
// (the system's) where missing: a store from before those gets them quietly, with nothing else
// changed.
void WriteAssistKeys(PrefStore& prefs);
// Run after the three blocks above, once per launch: a key with no value or a float where an int
// belongs gets its first-launch value; an int outside the range the game can use is brought to
// the nearest end of it ("Level" at least 1, "Multiplier" 0 to kMaxStoredMultiplier, ...;
// a switch takes any int, as only 1 means on). Each repair is written back and logged with the key and what it held.
void RepairStoredValues(PrefStore& prefs);
// At the run controller's first frame: writes the bar's authored width to "ProgressWidth" when the
// key is missing, and, with a log line, when it holds anything but a float in
// kMinProgressWidth..kMaxProgressWidth (1e38 or inf drew the bar past the screen's edge).
void RecordProgressWidth(PrefStore& prefs, float authoredWidth);
// The int keys that the repair covers, the only ones the game reads as ints.
bool IsStoredKey(std::string_view key);
void ForEachStoredKey(const std::function<void(std::string_view)>& visit);
// The key write that an opening tag ("OpenWaffle", "OpenKnife", ...) unlocks; false for an unknown tag.
// A new knife is put in hand ("KnifeModel" + 1) only while the player has chosen none: after a
// choice it joins the collection and the chosen one stays.
bool WriteUnlock(PrefStore& prefs, std::string_view openingTag);
// The player picks a knife in the collection: "KnifeModel" = model, and "KnifeChosen" = 1 so that
// later unlocks leave it in hand. A store from before the collection has no "KnifeChosen" (read as
// 0), so its unlocked knives equip themselves as they always did.
void ChooseKnife(PrefStore& prefs, int model);
bool KnifeChosen(const PrefStore& prefs);

}  // namespace sb
