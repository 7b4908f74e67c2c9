// What every preference store promises the game, checked on each backend.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/prefs/TempFolder.h"

namespace sb {
namespace {

// One row per kind of store: the name becomes part of the test's name, and the function opens the
// store. The folder is there for a backend that needs a file; the memory one ignores it.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<PrefStore>(const test::TempFolder&)> open;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name instead of the
// bytes of the struct.
void PrintTo(const Backend& b, std::ostream* out) { *out << b.name; }

class PrefStoreTest : public testing::TestWithParam<Backend> {
 protected:
  test::TempFolder folder;
  // Declared after the folder on purpose: members are destroyed in reverse, so the store is gone
  // before its folder is removed.
  std::unique_ptr<PrefStore> store = GetParam().open(folder);
};

TEST_P(PrefStoreTest, MissingKeysReadZero) {
  EXPECT_EQ(store->GetInt("Level"), 0);
  EXPECT_EQ(store->GetFloat("ProgressWidth"), 0.f);
  EXPECT_FALSE(store->HasKey("FirstLaunch"));
}

TEST_P(PrefStoreTest, WriteReplacesValue) {
  store->SetInt("Level", 7);
  // The smallest 32-bit value fails in a store that drops the sign or narrows the number.
  store->SetInt("Level", std::numeric_limits<int32_t>::min());
  // Both floats are exact in binary (-0.25 is -1/4), so they can be compared with EXPECT_EQ.
  store->SetFloat("ProgressWidth", 812.5f);
  store->SetFloat("ProgressWidth", -0.25f);
  store->Commit();
  EXPECT_EQ(store->GetInt("Level"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetFloat("ProgressWidth"), -0.25f);
  EXPECT_TRUE(store->HasKey("Level"));
  EXPECT_TRUE(store->HasKey("ProgressWidth"));
}

// A key holds one value; the last write decides its type, and the other type reads 0.
TEST_P(PrefStoreTest, KeyHoldsTheTypeLastWritten) {
  store->SetInt("Music", 1);
  // The int 1 is not converted to 1.0 here, and below 1.5 is not cut down to 1.
  EXPECT_EQ(store->GetFloat("Music"), 0.f);
  store->SetFloat("Music", 1.5f);
  EXPECT_EQ(store->GetInt("Music"), 0);
  EXPECT_EQ(store->GetFloat("Music"), 1.5f);
  EXPECT_TRUE(store->HasKey("Music"));
}

// Keys are exact strings: no trimming, no case folding, and a prefix is another key.
TEST_P(PrefStoreTest, KeysMatchExactly) {
  store->SetInt("Skin0", 1);
  EXPECT_FALSE(store->HasKey("skin0"));
  EXPECT_FALSE(store->HasKey("Skin"));
  EXPECT_FALSE(store->HasKey("Skin0 "));
  EXPECT_EQ(store->GetInt("Skin0"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefStoreTest,
    testing::Values(Backend{"Memory",
                            [](const test::TempFolder&) -> std::unique_ptr<PrefStore> {
                              return std::make_unique<MemoryPrefStore>();
                            }},
                    Backend{"Sqlite", [](const test::TempFolder& f) { return SqlitePrefStore::Open(f / "prefs.db"); }}),
    [](const testing::TestParamInfo<Backend>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb
