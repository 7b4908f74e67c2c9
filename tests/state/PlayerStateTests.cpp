#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "state/GameSpeed.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

// Remembers the order of int writes.
class OrderedStore : public MemoryPrefStore {
 public:
  std::vector<std::pair<std::string, int>> writes;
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
                                                             {"RateCounter", 5},
                                                             {"RateDone", 0}};
  EXPECT_EQ(store.writes, expected);
  EXPECT_FALSE(store.HasKey("ProgressWidth"));
}

TEST(PlayerState, LaterLaunchWithoutRateCounterGetsOnlyTheRateBlock) {
  OrderedStore store;
  store.SetInt("FirstLaunch", 1);
  store.SetInt("Level", 12);
  store.writes.clear();
  WriteFirstLaunchKeys(store);
  WriteRateKeys(store);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, int>>{{"RateCounter", 5}, {"RateDone", 0}}));
  EXPECT_EQ(store.GetInt("Level"), 12);
  store.writes.clear();
  WriteRateKeys(store);
  EXPECT_TRUE(store.writes.empty());
}

TEST(PlayerState, AStoreFromBeforeTheAssistSettingsGetsOnlyTheirDefaults) {
  OrderedStore store;
  store.SetInt("FirstLaunch", 1);
  store.SetInt("GameSpeed", 85);  // one of them there already: kept
  store.writes.clear();
  WriteFirstLaunchKeys(store);
  WriteAssistKeys(store);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, int>>{{"TapToggle", 0}}));
  EXPECT_EQ(store.GetInt("GameSpeed"), 85);
}

TEST(PlayerState, AStoredGameSpeedIsBroughtIntoItsRangeAndReadAsTheNearestStep) {
  struct Case {
    int32_t stored, repaired, read;
  };
  const Case cases[] = {{100, 100, 100}, {85, 85, 85}, {70, 70, 70}, {90, 90, 85},
                        {78, 78, 85},    {77, 77, 70}, {0, 70, 70},  {1000, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MemoryPrefStore store;
    WriteFirstLaunchKeys(store);
    store.SetInt("GameSpeed", c.stored);
    RepairStoredValues(store);
    EXPECT_EQ(store.GetInt("GameSpeed"), c.repaired);
    EXPECT_EQ(StoredGameSpeed(store), c.read);
  }
  MemoryPrefStore empty;
  EXPECT_EQ(StoredGameSpeed(empty), 100) << "nothing stored reads as the usual pace";
  MemoryPrefStore floated;
  WriteFirstLaunchKeys(floated);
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
  EXPECT_FALSE(WriteUnlock(store, "OpenNothing"));
}

}  // namespace
}  // namespace sb
