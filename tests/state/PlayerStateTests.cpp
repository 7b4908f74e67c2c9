#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "state/GameSpeed.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

// Remembers the order of int writes.
class OrderedStore : public MemoryPrefStore {
 public:
  // A list rather than a map, so a key written twice appears twice and in its place.
  std::vector<std::pair<std::string, int>> writes;
  // Logs the write and then passes it on, so that later HasKey and GetInt calls see the value as
  // in a plain store.
  void SetInt(std::string_view key, int32_t value) override {
    writes.emplace_back(std::string(key), value);
    MemoryPrefStore::SetInt(key, value);
  }
};

TEST(PlayerState, FreshStoreGetsFirstLaunchKeysInOrderThenTheRateBlock) {
  OrderedStore store;
  WriteFirstLaunchKeys(store);
  WriteRateKeys(store);
  const std::vector<std::pair<std::string, int>> expected = {{"FirstLaunch", 1},
                                                             {"Music", 1},
                                                             {"Vibrate", 0},
                                                             {"Level", 1},
                                                             {"LevelsCount", 300},
                                                             {"Money", 0},
                                                             {"CurrentSkin", 0},
                                                             {"SkinCount", 5},
                                                             {"Highscore", 0},
                                                             {"Multiplier", 0},
                                                             {"Skin0", 0},
                                                             {"Skin1", 0},
                                                             {"Skin2", 0},
                                                             {"Skin3", 0},
                                                             {"Skin4", 0},
                                                             {"Skin0", 1},
                                                             {"CurrentOpen", 1},
                                                             {"LastOpenLevelNumber", 0},
                                                             {"CountOfChocoDetail", 1},
                                                             {"EnableNotif", 0},
                                                             {"KnifeModel", 0},
                                                             {"Waffle", 0},
                                                             {"Chupa", 0},
                                                             {"Kinder", 0},
                                                             {"Marmelad", 0},
                                                             {"Oreo", 0},
                                                             {"Lollipop", 0},
                                                             {"Interstitial", 5},
                                                             {"TapToggle", 0},
                                                             {"GameSpeed", 100},
                                                             {"DailyDay", 0},
                                                             {"DailyBest", 0},
                                                             {"DailyStreak", 0},
                                                             {"Ghost", 0},
                                                             {"KnifeChosen", 0},
                                                             {"RateCounter", 5},
                                                             {"RateDone", 0}};
  EXPECT_EQ(store.writes, expected);
  EXPECT_FALSE(store.HasKey("ProgressWidth"));
}

TEST(PlayerState, LaterLaunchWithoutRateCounterGetsOnlyTheRateBlock) {
  OrderedStore store;
  store.SetInt("FirstLaunch", 1);
  store.SetInt("Level", 12);
  // The setup above went through the recorder too; without clearing it, those two writes would
  // show up in the comparison.
  store.writes.clear();
  WriteFirstLaunchKeys(store);
  WriteRateKeys(store);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, int>>{{"RateCounter", 5}, {"RateDone", 0}}));
  EXPECT_EQ(store.GetInt("Level"), 12);
  store.writes.clear();
  // RateCounter is present by now, so a second call must write nothing and cannot reset a counter
  // that has been running down.
  WriteRateKeys(store);
  EXPECT_TRUE(store.writes.empty());
}

// The blocks and the repair, as the menu runs them at creation.
void StartUp(PrefStore& store) {
  WriteFirstLaunchKeys(store);
  WriteRateKeys(store);
  WriteAssistKeys(store);
  RepairStoredValues(store);
}

// "FirstLaunch" lost (its row damaged, so skipped when the file was read): the player's progress
// stays, the mark comes back, and each other missing key gets its first value with a line.
TEST(PlayerState, AStoreWithoutFirstLaunchButWithProgressIsNoFirstLaunch) {
  OrderedStore store;
  const std::pair<const char*, int> kept[] = {{"Level", 37}, {"Highscore", 12345}, {"Oreo", 1},    {"KnifeModel", 2},
                                              {"Music", 0},  {"RateCounter", -3},  {"RateDone", 1}};
  for (auto [key, value] : kept) store.SetInt(key, value);
  store.writes.clear();
  log::Capture capture;
  StartUp(store);
  for (auto [key, value] : kept) EXPECT_EQ(store.GetInt(key), value) << key;
  for (const auto& [key, value] : store.writes)
    for (auto [keptKey, keptValue] : kept) EXPECT_NE(key, keptKey) << "written over";
  EXPECT_EQ(store.GetInt("FirstLaunch"), 1);
  EXPECT_EQ(store.GetInt("CurrentOpen"), 1);
  EXPECT_EQ(store.GetInt("LevelsCount"), 300);
  EXPECT_TRUE(capture.Contains("prefs: key \"FirstLaunch\" is missing but 7 other keys are stored"));
  EXPECT_TRUE(capture.Contains("prefs: key \"CurrentOpen\" holds no value; writing its first value 1"));
}

// "RateCounter" and "RateDone" are written together: without the counter, an answered dialog
// stays answered.
TEST(PlayerState, ALostRateCounterComesBackWithoutResettingRateDone) {
  for (const int done : {0, 1}) {
    OrderedStore store;
    WriteFirstLaunchKeys(store);
    store.SetInt("RateDone", done);
    store.writes.clear();
    WriteRateKeys(store);
    EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, int>>{{"RateCounter", 5}})) << done;
    EXPECT_EQ(store.GetInt("RateDone"), done);
  }
}

// The bar's full width: recorded when missing, kept when plausible, and the authored width written
// over anything else (1e38 and inf drew the bar past the screen's edge in every level).
TEST(PlayerState, TheProgressWidthIsRecordedOverAnImplausibleValue) {
  constexpr float kAuthored = 620.f;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(PrefStore&)> stored;
    float expected;
  };
  const Case cases[] = {
      {"missing", [](PrefStore&) {}, kAuthored},
      {"plausible", [](PrefStore& p) { p.SetFloat("ProgressWidth", 700.f); }, 700.f},
      {"canvas wide", [](PrefStore& p) { p.SetFloat("ProgressWidth", 1080.f); }, 1080.f},
      {"1e38", [](PrefStore& p) { p.SetFloat("ProgressWidth", 1e38f); }, kAuthored},
      {"inf", [](PrefStore& p) { p.SetFloat("ProgressWidth", kInf); }, kAuthored},
      {"NaN", [](PrefStore& p) { p.SetFloat("ProgressWidth", std::nanf("")); }, kAuthored},
      {"negative", [](PrefStore& p) { p.SetFloat("ProgressWidth", -5.f); }, kAuthored},
      {"zero", [](PrefStore& p) { p.SetFloat("ProgressWidth", 0.f); }, kAuthored},
      {"an int", [](PrefStore& p) { p.SetInt("ProgressWidth", 620); }, kAuthored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrefStore store;
    c.stored(store);
    const bool damaged = store.HasKey("ProgressWidth") && c.expected == kAuthored;
    log::Capture capture;
    RecordProgressWidth(store, kAuthored);
    EXPECT_EQ(store.GetFloat("ProgressWidth"), c.expected);
    EXPECT_EQ(capture.Contains("prefs: key \"ProgressWidth\" holds"), damaged);
  }
}

TEST(PlayerState, AStoreFromBeforeTheAssistSettingsGetsOnlyTheirDefaults) {
  OrderedStore store;
  store.SetInt("FirstLaunch", 1);
  store.SetInt("GameSpeed", 85);  // one of them there already: kept
  store.writes.clear();
  WriteFirstLaunchKeys(store);
  WriteAssistKeys(store);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, int>>{{"TapToggle", 0},
                                                                    {"ReducedMotion", 0},
                                                                    {"MusicLoop", 1},
                                                                    {"DailyDay", 0},
                                                                    {"DailyBest", 0},
                                                                    {"DailyStreak", 0},
                                                                    {"Ghost", 0},
                                                                    {"KnifeChosen", 0},
                                                                    {"Language", 0}}));
  EXPECT_EQ(store.GetInt("GameSpeed"), 85);
}

TEST(PlayerState, AStoredGameSpeedIsBroughtIntoItsRangeAndReadAsTheNearestStep) {
  struct Case {
    int32_t stored, repaired, read;
  };
  // Repair limits the value to 70 to 100 but does not round it: 0 becomes 70, while 90 stays.
  // Reading then picks the nearest of 70, 85 and 100. 78 is 7 away from 85 and 8 from 70, so it
  // reads as 85; 77 is the other way round and reads as 70.
  const Case cases[] = {{100, 100, 100}, {85, 85, 85}, {70, 70, 70}, {90, 90, 85},
                        {78, 78, 85},    {77, 77, 70}, {0, 70, 70},  {1000, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MemoryPrefStore store;
    WriteFirstLaunchKeys(store);
    // Has to follow the first-launch keys, which write GameSpeed as 100 themselves.
    store.SetInt("GameSpeed", c.stored);
    RepairStoredValues(store);
    EXPECT_EQ(store.GetInt("GameSpeed"), c.repaired);
    EXPECT_EQ(StoredGameSpeed(store), c.read);
  }
  MemoryPrefStore empty;
  EXPECT_EQ(StoredGameSpeed(empty), 100) << "nothing stored reads as the usual pace";
  MemoryPrefStore floated;
  WriteFirstLaunchKeys(floated);
  // The 0.7 is not taken as 70 percent: a value of the wrong type is replaced by the default of
  // 100.
  floated.SetFloat("GameSpeed", 0.7f);
  RepairStoredValues(floated);
  EXPECT_EQ(floated.GetInt("GameSpeed"), 100) << "a float is no speed: the first value";
}

// The one-based index of the detail being earned: below 1 no detail would ever show again.
TEST(PlayerState, ACurrentOpenBelowOneIsRepairedToItsFirstValue) {
  struct Case {
    int32_t stored, repaired;
  };
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{7, 7}}) {
    SCOPED_TRACE(c.stored);
    MemoryPrefStore store;
    WriteFirstLaunchKeys(store);
    store.SetInt("CurrentOpen", c.stored);
    RepairStoredValues(store);
    EXPECT_EQ(store.GetInt("CurrentOpen"), c.repaired);
  }
}

struct UnlockCase {
  const char* tag;
  const char* key;
  int before, after;
};

// Opening a sweet sets its key to 1, while the knife and chocolate slice tags add one to a count,
// as in 2 to 3 for KnifeModel.
TEST(PlayerState, UnlockWritesByOpeningTag) {
  const UnlockCase cases[] = {{"OpenWaffle", "Waffle", 0, 1},    {"OpenChupa", "Chupa", 0, 1},
                              {"OpenKinder", "Kinder", 0, 1},    {"OpenMarmelad", "Marmelad", 0, 1},
                              {"OpenOreo", "Oreo", 0, 1},        {"OpenLollipop", "Lollipop", 0, 1},
                              {"OpenKnife", "KnifeModel", 2, 3}, {"OpenChocoSlice", "CountOfChocoDetail", 1, 2}};
  for (const auto& c : cases) {
    MemoryPrefStore store;
    store.SetInt(c.key, c.before);
    EXPECT_TRUE(WriteUnlock(store, c.tag)) << c.tag;
    EXPECT_EQ(store.GetInt(c.key), c.after) << c.tag;
  }
  MemoryPrefStore store;
  // A tag that matches no unlock is reported by the return value, so a caller can tell it from a
  // real one.
  EXPECT_FALSE(WriteUnlock(store, "OpenNothing"));
}

// A knife unlock puts the new knife in hand only for a player who never chose one (every store
// from before the collection); a chosen knife stays.
TEST(PlayerState, AKnifeUnlockKeepsAChosenKnife) {
  MemoryPrefStore store;
  store.SetInt("KnifeModel", 1);
  WriteUnlock(store, "OpenKnife");
  EXPECT_EQ(store.GetInt("KnifeModel"), 2);
  ChooseKnife(store, 0);
  EXPECT_TRUE(KnifeChosen(store));
  WriteUnlock(store, "OpenKnife");
  EXPECT_EQ(store.GetInt("KnifeModel"), 0);
  ChooseKnife(store, 3);
  EXPECT_EQ(store.GetInt("KnifeModel"), 3);
}

}  // namespace
}  // namespace sb
