// The SQLite store: what survives a restart or a kill, and what happens to files it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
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

// A connection of the test's own to the store's file: another copy of the game, or a reader.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) {
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  void Exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

int LinesWith(const log::Capture& capture, const std::string& text) {
  int n = 0;
  for (const std::string& line : capture.lines()) n += line.find(text) != std::string::npos;
  return n;
}

// Runs `body` in a child process as an unprivileged user (root writes through any file mode);
// returns its exit code, 10 when there is no such user.
int AsUnprivileged(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child commits the value and dies by SIGKILL: the value is in the -wal only, the -shm left.
void CommitAndDie(const std::string& path, const char* key, int32_t value) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt(key, value);
    store->Commit();
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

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
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int code = AsUnprivileged([&] {
    log::Capture capture;
    auto store = SqlitePrefStore::Open(path);
    if (store->GetInt("Level") != 37) return 11;
    if (!capture.Contains("can be read but not written") || !capture.Contains("progress will not be saved")) return 12;
    store->SetInt("Level", 38);
    store->Commit();
    if (store->GetInt("Level") != 38) return 13;
    return 0;
  });
  EXPECT_EQ(code, 0) << "10: no unprivileged user, 11: value lost, 12: no warning, 13: write lost";
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 37);
}

// The newest values are in the -wal (the game was killed after committing them) and the folder
// cannot be written: those are the values played with, whether the -shm index was left or not.
TEST_F(SqlitePrefStoreTest, AReadOnlyFileIsReadWithItsJournal) {
  for (const bool index : {true, false}) {
    SCOPED_TRACE(index ? "-shm left" : "no -shm");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    {
      auto store = SqlitePrefStore::Open(path);
      store->SetInt("Level", 37);
    }  // closed: 37 is in the file itself
    CommitAndDie(path, "Level", 41);
    ASSERT_TRUE(fs::exists(path + "-wal"));
    if (!index) fs::remove(path + "-shm");
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const int code = AsUnprivileged([&] {
      log::Capture capture;
      auto store = SqlitePrefStore::Open(path);
      if (!capture.Contains("can be read but not written")) return 11;
      return store->GetInt("Level") == 41 ? 0 : store->GetInt("Level") == 37 ? 12 : 13;
    });
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(code, 0) << "10: no unprivileged user, 11: not read-only, 12: the -wal was ignored, 13: nothing read";
    EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 41);
  }
}

// A reader that keeps its snapshot stops the -wal from starting over, so every commit past the
// threshold starts a copy, the last one before closing too: closing still joins every thread.
TEST_F(SqlitePrefStoreTest, ClosingWhileTheJournalCannotStartOverEndsCleanly) {
  auto store = SqlitePrefStore::Open(path);
  store->SetInt("Level", 1);
  store->Commit();
  OtherConnection reader(path);
  reader.Exec("BEGIN; SELECT count(*) FROM prefs;");
  for (int32_t i = 0; i < 1500; ++i) {
    store->SetInt("Level", i);
    store->Commit();
  }
  store->SetInt("Level", 7777);
  store.reset();  // aborted here ("terminate called without an active exception")
  reader.Exec("COMMIT");
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 7777);
}

// Two copies of the game on one file: a commit fails whenever the other holds the lock and works
// in between. That is one stretch of failures: one warning, and one line when it is over.
TEST_F(SqlitePrefStoreTest, AnotherWriterNowAndThenIsWarnedAboutOnce) {
  auto store = SqlitePrefStore::Open(path);
  OtherConnection other(path);
  log::Capture capture;
  for (int32_t i = 0; i < 40; ++i) {
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("Level", 2 * i);
    store->Commit();
    other.Exec("COMMIT");
    store->SetInt("Level", 2 * i + 1);
    store->Commit();
  }
  EXPECT_EQ(LinesWith(capture, "prefs: cannot save to " + path), 1);
  EXPECT_EQ(LinesWith(capture, "works again"), 0);
  store.reset();
  EXPECT_EQ(LinesWith(capture, "prefs: saving to " + path + " works again (40 tries failed"), 1);
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 79);
}

// Another process holds the write lock until after the game has closed: the changes are logged
// with their values and kept beside the file; the next start merges them, except where the other
// process has written the key since.
TEST_F(SqlitePrefStoreTest, ChangesThatCannotBeSavedAtExitAreKeptAndMergedNextStart) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt("Level", 37);
    store->SetInt("Music", 1);
    store->SetInt("Vibrate", 0);
  }
  const std::string side = path + ".unsaved";
  OtherConnection other(path);
  log::Capture capture;
  {
    auto store = SqlitePrefStore::Open(path);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("Level", 38);
    store->SetInt("Music", 0);
    store->SetFloat("ProgressWidth", 620.25f);
    store->SetInt("Vibrate", 1);
    store->SetInt("Vibrate", 0);  // changed back: nothing lost
    store->Commit();
  }
  EXPECT_TRUE(capture.Contains("prefs: 3 changes could not be saved to " + path +
                               " before closing: \"Level\" = 38 (stored: 37), \"Music\" = 0 (stored: 1), "
                               "\"ProgressWidth\" = the float 620.25 (stored: nothing); kept them in " +
                               side))
      << (capture.lines().empty() ? "" : capture.lines().back());
  ASSERT_TRUE(fs::exists(side));
  // The other copy played on to level 40 before it closed.
  other.Exec("UPDATE prefs SET value = 40 WHERE key = 'Level'");
  other.Exec("COMMIT");
  capture.Clear();
  {
    auto store = SqlitePrefStore::Open(path);
    EXPECT_EQ(store->GetInt("Level"), 40) << "written since by the other copy: its value stays";
    EXPECT_EQ(store->GetInt("Music"), 0);
    EXPECT_EQ(store->GetFloat("ProgressWidth"), 620.25f);
    EXPECT_FALSE(fs::exists(side)) << "merged and saved";
  }
  EXPECT_TRUE(capture.Contains("\"Music\" = 0 (stored: 1), \"ProgressWidth\" = the float 620.25 (stored: nothing)"));
  EXPECT_TRUE(capture.Contains("not merging changes from " + side +
                               " to keys that changed since: \"Level\" = 38 (stored: 40)"));
  auto store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Level"), 40);
  EXPECT_EQ(store->GetInt("Music"), 0);
}

TEST_F(SqlitePrefStoreTest, AnUnreadableFileOfUnsavedChangesIsMovedAside) {
  {
    auto store = SqlitePrefStore::Open(path);
    store->SetInt("Level", 37);
  }
  test::WriteFile(path + ".unsaved", "# sugarblade preference changes not saved yet\nLevel i:38\n");
  log::Capture capture;
  EXPECT_EQ(SqlitePrefStore::Open(path)->GetInt("Level"), 37);
  EXPECT_FALSE(fs::exists(path + ".unsaved"));
  EXPECT_TRUE(capture.Contains("prefs: cannot read " + path + ".unsaved (line 2 is not"));
  EXPECT_TRUE(capture.Contains("moved it to " + path + ".unsaved.corrupt-"));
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

// Rows the store did not write: a number in text reads as that number (as SQLite reads one), an
// integer beyond 32 bits as the nearest 32-bit one (the repair then clamps it as it clamps --pref),
// and what is no number as a missing key.
TEST_F(SqlitePrefStoreTest, RowsAreReadAsTheNumbersTheyHold) {
  fs::copy_file(fs::path(SB_TEST_DATA_DIR) / "odd_values.db", path);
  {
    OtherConnection other(path);
    other.Exec(
        "INSERT INTO prefs VALUES ('Text', '37'), ('Money', -9999999999), ('Width', ' 2.5'), ('Huge', 1e308),"
        " ('Hex', '0x25'), ('Blob', x'2a'), ('Empty', '')");
  }
  struct Case {
    const char* key;
    std::optional<int32_t> asInt;
    std::optional<float> asFloat;
    const char* logged;
  };
  const Case cases[] = {
      {"Level", 5, {}, nullptr},
      {"ProgressWidth", {}, 812.5f, nullptr},
      {"Text", 37, {}, "key \"Text\" in {} holds the text '37'; reading it as 37"},
      {"Big",
       std::numeric_limits<int32_t>::max(),
       {},
       "holds 5000000000, beyond a 32-bit int; reading it as 2147483647"},
      {"Money", std::numeric_limits<int32_t>::min(), {}, "holds -9999999999, beyond a 32-bit int"},
      {"Width", {}, 2.5f, "holds the text ' 2.5'; reading it as the float 2.5"},
      {"Huge", {}, std::numeric_limits<float>::infinity(), nullptr},
      {"Name", {}, {}, "ignoring key \"Name\""},
      {"Hex", {}, {}, "ignoring key \"Hex\""},
      {"Blob", {}, {}, "ignoring key \"Blob\""},
      {"Empty", {}, {}, "ignoring key \"Empty\""},
  };
  log::Capture capture;
  auto store = SqlitePrefStore::Open(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->HasInt(c.key), c.asInt.has_value());
    EXPECT_EQ(store->HasKey(c.key), c.asInt || c.asFloat);
    EXPECT_EQ(store->GetInt(c.key), c.asInt.value_or(0));
    EXPECT_EQ(store->GetFloat(c.key), c.asFloat.value_or(0.f));
    if (c.logged) {
      std::string line = c.logged;
      if (const std::size_t at = line.find("{}"); at != std::string::npos) line.replace(at, 2, path);
      EXPECT_TRUE(capture.Contains(line)) << line;
    }
  }
  // Numbers read from text are written back as numbers.
  store->Commit();
  store.reset();
  capture.Clear();
  store = SqlitePrefStore::Open(path);
  EXPECT_EQ(store->GetInt("Text"), 37);
  EXPECT_EQ(store->GetFloat("Width"), 2.5f);
  EXPECT_FALSE(capture.Contains("holds the text"));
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
                    Damage{"IntegerKey", [](const std::string& p) { CopyFixture("integer_key.db", p); }},
                    Damage{"IntegerValue", [](const std::string& p) { CopyFixture("integer_value.db", p); }},
                    Damage{"ValueWithAffinity", [](const std::string& p) { CopyFixture("value_affinity.db", p); }},
                    Damage{"DamagedPages", DamagePages},
                    Damage{"GarbageWithLeftoverWal", [](const std::string& p) { test::WriteFile(p, Garbage(10000)); },
                           true}),
    [](const testing::TestParamInfo<Damage>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb
