// When the first-walls guide shows: a new player sees it in the first levels until it is learned;
// a player from before the guide who is past those levels has learned it already.
#include <gtest/gtest.h>

#include <optional>

#include "platform/prefs/MemoryPrefStore.h"
#include "state/Guide.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

TEST(Guide, TheKeyIsWrittenFromTheStoredLevelAndKeptOnceWritten) {
  struct Case {
    int level;
    std::optional<int> stored;  // "GuideLearned" before the launch
    int learned;                // after it
    bool shown;
  };
  const Case cases[] = {
      {1, std::nullopt, 0, true},  // a fresh install
      {3, std::nullopt, 0, true},  // a player from before the guide, still in the first levels
      {4, std::nullopt, 1, false},
      {120, std::nullopt, 1, false},
      {2, 1, 1, false},  // learned, whatever the level
      {2, 0, 0, true},
      {9, 0, 0, false},  // never learned, but past the first levels
  };
  for (const Case& k : cases) {
    MemoryPrefStore store;
    WriteFirstLaunchKeys(store);
    store.SetInt("Level", k.level);
    if (k.stored) store.SetInt("GuideLearned", *k.stored);
    WriteGuideKey(store);
    RepairStoredValues(store);
    EXPECT_EQ(store.GetInt("GuideLearned"), k.learned) << "level " << k.level;
    EXPECT_EQ(GuideWanted(store), k.shown) << "level " << k.level;
  }
}

TEST(Guide, LearnedItNeverShowsAgain) {
  MemoryPrefStore store;
  WriteFirstLaunchKeys(store);
  WriteGuideKey(store);
  ASSERT_TRUE(GuideWanted(store));
  MarkGuideLearned(store);
  EXPECT_EQ(store.GetInt("GuideLearned"), 1);
  WriteGuideKey(store);
  EXPECT_FALSE(GuideWanted(store));
}

}  // namespace
}  // namespace sb
