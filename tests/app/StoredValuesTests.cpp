// Whatever the preference file holds, the game starts, plays a level and stores repaired values.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "run/ControllerScript.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// How a key is spoiled before the launch.
enum class Spoil { Missing, Float, OutOfRange, Extreme };

// A key, the int it gets spoiled to (out of range, extreme) and what it reads after each spoiling.
struct KeyCase {
  const char* key;
  int32_t outOfRange, extreme;
  int32_t missing, asFloat, repairedOutOfRange, repairedExtreme;
};

const KeyCase kCases[] = {
    // Level -1 and 0 gave NaN knife speeds and a crash; a missing or float Level read 0 and nothing moved.
    {"Level", -1, kMin, 1, 1, 1, 1},
    // A streak of 100000 and more made the level formulas infinite.
    {"Multiplier", -3, kMax, 0, 0, 0, kMaxStoredMultiplier},
    {"LevelsCount", 0, kMin, 300, 300, 1, 1},
    {"CurrentSkin", -1, kMax, 0, 0, 0, 4},
    {"KnifeModel", -1, kMax, 0, 0, 0, 1000},
    {"CountOfChocoDetail", 0, kMax, 1, 1, 1, 1000},
    {"Interstitial", -1'000'000'001, kMin, 5, 5, -1'000'000'000, -1'000'000'000},
    {"Money", -5, kMin, 0, 0, 0, 0},
};

std::string Spoiled(Spoil s) {
  const char* names[] = {"missing", "float", "out of range", "extreme"};
  return names[int(s)];
}

class StoredValues : public testing::TestWithParam<Spoil> {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "start.txt") << "1.0 down Canvas/PlayingZone\n1.1 up Canvas/PlayingZone\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void SpoilStore(Spoil s) {
    auto store = SqlitePrefStore::Open(prefsPath());
    // A store from an earlier launch: the first-launch block has run, so it is not written again.
    store->SetInt("FirstLaunch", 1);
    if (s == Spoil::Missing) return;
    WriteFirstLaunchKeys(*store);
    WriteRateKeys(*store);
    for (const KeyCase& c : kCases) {
      if (s == Spoil::Float)
        store->SetFloat(c.key, 2.5f);
      else
        store->SetInt(c.key, s == Spoil::OutOfRange ? c.outOfRange : c.extreme);
    }
  }

  int32_t Expected(const KeyCase& c, Spoil s) const {
    switch (s) {
      case Spoil::Missing:
        return c.missing;
      case Spoil::Float:
        return c.asFloat;
      case Spoil::OutOfRange:
        return c.repairedOutOfRange;
      case Spoil::Extreme:
        return c.repairedExtreme;
    }
    return 0;
  }

  std::string prefsPath() const { return (dir_ / "prefs.db").string(); }

  const fs::path dir_ = fs::temp_directory_path() / ("sb_stored_values_" + std::to_string(getpid()));
};

TEST_P(StoredValues, TheGamePlaysALevelAndStoresTheRepairedValues) {
  const Spoil s = GetParam();
  SpoilStore(s);
  Options o;
  o.headless = true;
  o.frames = 140;  // 4 s at 35 frames a second
  o.scene = SB_TEST_ASSET_DIR "/scene.json";
  o.dataDir = dir_.string();
  o.audio = "null";
  o.input = (dir_ / "start.txt").string();
  log::Capture capture;
  {
    App app(o);
    ASSERT_EQ(app.Run(), 0);
    ControllerScript* controller = ControllerScript::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isGame) << "the level started";
    EXPECT_GT(controller->GetKnifeSpeed(), 1.f);
    EXPECT_GT(controller->GetKnifePos().y, 5.f) << "the knife climbed";
  }
  auto store = SqlitePrefStore::Open(prefsPath());
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store->HasInt(c.key));
    EXPECT_EQ(store->GetInt(c.key), Expected(c, s));
    EXPECT_TRUE(capture.Contains(std::string("prefs: key \"") + c.key + "\" holds"));
  }
  // Every other key the game reads holds an int too.
  ForEachStoredKey([&](std::string_view key) { EXPECT_TRUE(store->HasInt(key)) << key; });
}

INSTANTIATE_TEST_SUITE_P(Spoilings, StoredValues,
                         testing::Values(Spoil::Missing, Spoil::Float, Spoil::OutOfRange, Spoil::Extreme),
                         [](const auto& testInfo) {
                           std::string name = Spoiled(testInfo.param);
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace sb
