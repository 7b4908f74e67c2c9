// The SQLite store: what survives a restart or a kill, and what happens to files it cannot use.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/prefs/TempFolder.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class SqlitePrefStoreTest : public testing::Test {
 protected:
  test::TempFolder folder;
  const std::string path = folder / "prefs.db";
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveRestart) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt("Level", 42);
    store->SetInt("Vibrate", 0);
    store->SetFloat("ProgressWidth", 812.75f);
    store->SetFloat("Music", 1.f);  // a float that looks like an int stays a float
    store->Commit();
  }
  auto store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Level"), 42);
  EXPECT_TRUE(store->HasKey("Vibrate"));
  EXPECT_EQ(store->GetFloat("ProgressWidth"), 812.75f);
  EXPECT_EQ(store->GetFloat("Music"), 1.f);
  EXPECT_EQ(store->GetInt("Music"), 0);
  EXPECT_FALSE(store->HasKey("Highscore"));
}

// The world commits at the end of its frame; another reader of the file sees the value at once.
TEST_F(SqlitePrefStoreTest, FrameEndPutsWritesOnDisk) {
  World world;
  PrefStore& store = world.Provide<PrefStore>(SqlitePrefStore::Open(path));
  store.SetInt("Level", 3);
  world.Tick(0.02f);
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 3);
}

// The child process writes, maybe commits, and dies by SIGKILL: no destructor, no flush, no close.
TEST_F(SqlitePrefStoreTest, KillAfterCommitLosesNothing) {
  struct Case {
    bool commit;
    int32_t expected;
  };
  for (const Case c : {Case{true, 42}, Case{false, 0}}) {
    SCOPED_TRACE(c.commit ? "committed" : "not committed");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = SqlitePrefStore::Open(path);
      store->SetInt(c.commit ? "Level" : "Other", 42);
      if (c.commit) store->Commit();
      raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt(c.commit ? "Level" : "Other"), c.expected);
  }
}

// Enough commits to copy the journal back into the file several times on the background thread.
TEST_F(SqlitePrefStoreTest, ManyCommitsKeepTheLastValue) {
  {
    auto store = SqlitePrefStore::Open(path);
    for (int32_t i = 0; i < 3000; ++i) {
      store->SetInt("Level", i);
      store->Commit();
    }
  }
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 2999);
}

// A commit every frame for hours: the -wal is copied back and starts over, so it stays small.
TEST_F(SqlitePrefStoreTest, TheJournalStaysSmallUnderACommitEveryFrame) {
  constexpr std::uintmax_t kBound = 5u << 20;
  std::uintmax_t largest = 0;
  {
    auto store = SqlitePrefStore::Open(path);
    // Each commit appends a page: 20000 of them are 80 MB of journal unless it starts over.
    for (int32_t i = 0; i < 20000; ++i) {
      store->SetInt("Highscore", i);
      store->SetFloat("ProgressWidth", float(i));
      store->Commit();
      std::error_code ec;
      largest = std::max(largest, fs::file_size(path + "-wal", ec) * !ec);
    }
  }
  EXPECT_LE(largest, kBound);
  EXPECT_GT(largest, 0u);
  auto store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Highscore"), 19999);
  EXPECT_EQ(store->GetFloat("ProgressWidth"), 19999.f);
}

// The file cannot be written, but it holds a player's progress: play on from it.
TEST_F(SqlitePrefStoreTest, AReadOnlyFileIsPlayedFromButNotWritten) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt("Level", 37);
  }
  // Root writes through any file mode, so the check runs as an unprivileged user when need be.
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    log::Capture capture;
    auto store = SqlitePrefStore::Open(path);
    if (store->GetInt("Level") != 37) _exit(11);
    if (!capture.Contains("can be read but not written") || !capture.Contains("progress will not be saved")) _exit(12);
    store->SetInt("Level", 38);
    store->Commit();
    if (store->GetInt("Level") != 38) _exit(13);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no unprivileged user, 11: value lost, 12: no warning, 13: write lost";
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 37);
}

// SQLite cannot hold NaN; writing one must not stop the frame's other writes from being saved.
TEST_F(SqlitePrefStoreTest, NanDoesNotBlockSaving) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetFloat("ProgressWidth", std::numeric_limits<float>::quiet_NaN());
    store->SetInt("Level", 3);
    store->Commit();
  }
  auto store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetFloat("ProgressWidth"), 0.f);
}

TEST_F(SqlitePrefStoreTest, UnusableRowsAreSkipped) {
  fs::copy_file(fs::path(SB_TEST_DATA_DIR) / "odd_values.db", path);
  log::Capture capture;
  auto store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Level"), 5);
  EXPECT_EQ(store->GetFloat("ProgressWidth"), 812.5f);
  EXPECT_FALSE(store->HasKey("Name"));
  EXPECT_FALSE(store->HasKey("Big"));
  EXPECT_TRUE(capture.Contains("prefs: ignoring key \"Name\""));
  EXPECT_TRUE(capture.Contains("prefs: ignoring key \"Big\""));
}

TEST_F(SqlitePrefStoreTest, UnwritableFolderFallsBackToMemory) {
  test::WriteFile(folder / "file", "not a folder");
  log::Capture capture;
  auto store = SqlitePrefStore::Open(folder / "file/sugarblade/prefs.db");
  EXPECT_NE(dynamic_cast<MemoryPrefStore*>(store.get()), nullptr);
  EXPECT_TRUE(capture.Contains("prefs: cannot use " + folder / "file/sugarblade/prefs.db"));
  store->SetInt("Level", 2);
  EXPECT_EQ(store->GetInt("Level"), 2);
}

// Damaged files: each case puts something unusable at the store's path.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool withWal = false;  // a leftover -wal next to it must move along with it
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + 17) % 251);
  return bytes;
}

void CopyFixture(const char* name, const std::string& path) { fs::copy_file(fs::path(SB_TEST_DATA_DIR) / name, path); }

// A real store file whose table page is overwritten: the header still says SQLite.
void DamagePages(const std::string& path) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt("Level", 9);
  }
  std::string bytes = test::ReadFile(path);
  ASSERT_GE(bytes.size(), 8192u);
  bytes.replace(4096, 4096, Garbage(4096));
  test::WriteFile(path, bytes);
}

class DamagedFileTest : public testing::TestWithParam<Damage> {
 protected:
  test::TempFolder folder;
  const std::string path = folder / "prefs.db";

  // The one file the store moved aside.
  std::string Aside() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path().string());
    }
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? "" : found[0];
  }
};

TEST_P(DamagedFileTest, IsMovedAsideAndKept) {
  GetParam().make(path);
  if (GetParam().withWal) test::WriteFile(path + "-wal", Garbage(5000));
  const std::string original = test::ReadFile(path);

  log::Capture capture;
  auto store = SqlitePrefStore::Open(path);

  const std::string aside = Aside();
  EXPECT_TRUE(test::ReadFile(aside) == original) << aside << " differs from the file it was";
  if (GetParam().withWal) {
    EXPECT_TRUE(test::ReadFile(aside + "-wal") == Garbage(5000)) << "the -wal did not move along";
  }
  EXPECT_TRUE(capture.Contains("prefs: " + path + " is damaged"));
  EXPECT_TRUE(capture.Contains("moved it to " + aside));
  // A fresh store in its place that works across a restart.
  ASSERT_NE(dynamic_cast<SqlitePrefStore*>(store.get()), nullptr);
  EXPECT_FALSE(store->HasKey("Level"));
  store->SetInt("Level", 4);
  store.reset();
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    testing::Values(Damage{"GarbageBytes", [](const std::string& p) { test::WriteFile(p, Garbage(10000)); }},
                    Damage{"TextFile", [](const std::string& p) { test::WriteFile(p, "Level=3\nMusic=1\n"); }},
                    Damage{"WrongColumns", [](const std::string& p) { CopyFixture("wrong_columns.db", p); }},
                    Damage{"KeyNotUnique", [](const std::string& p) { CopyFixture("key_not_unique.db", p); }},
                    Damage{"DamagedPages", DamagePages},
                    Damage{"GarbageWithLeftoverWal", [](const std::string& p) { test::WriteFile(p, Garbage(10000)); },
                           true}),
    [](const testing::TestParamInfo<Damage>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb
