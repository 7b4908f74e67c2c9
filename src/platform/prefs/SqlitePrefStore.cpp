#include "platform/prefs/SqlitePrefStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Why a file could not be opened: damaged files are moved aside, anything else means the folder
// cannot be used and the game falls back to memory.
struct OpenError {
  bool damaged;
  std::string reason;
  bool readOnly = false;  // the file is fine for reading
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  // SQLITE_ERROR here means SQL that fits our own schema failed: the file holds something else.
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view step) {
  throw OpenError{IsDamage(rc), fmt::format("{}: {}", step, sqlite3_errmsg(db))};
}

[[noreturn]] void FailDamaged(std::string reason) { throw OpenError{true, std::move(reason)}; }

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

StatementPtr Prepare(sqlite3* db, const char* sql, std::string_view step) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, step);
  return StatementPtr(statement, &sqlite3_finalize);
}

// Runs a statement that answers one row and returns its first column as text.
std::string QueryText(sqlite3* db, const char* sql, std::string_view step) {
  StatementPtr statement = Prepare(db, sql, step);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) Fail(db, rc, step);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text ? text : "";
}

sqlite3* OpenConnection(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) return db;
  std::string reason = fmt::format("opening: {}", sqlite3_errmsg(db));
  sqlite3_close(db);
  std::error_code ec;
  // An existing file we cannot open is unreadable; a missing one means the folder is the problem.
  throw OpenError{fs::exists(path, ec), std::move(reason)};
}

// Looks at an existing file through a read-only connection, so that a file which turns out not to
// be ours is moved aside exactly as it was (a read-write connection would already have changed its
// header or replayed and removed its -wal).
void CheckExistingFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec) || fs::file_size(path, ec) == 0) return;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(OpenConnection(path, SQLITE_OPEN_READONLY), &sqlite3_close);
  // The first line of a failed check is "*** in database main ***"; the next one says what is wrong.
  if (const std::string check = QueryText(db.get(), "PRAGMA quick_check", "checking"); check != "ok")
    FailDamaged(fmt::format("check failed: {}", check.substr(check.find('\n') + 1)));
  // A missing table is fine (it gets created); one left by something else may lack our columns or
  // the unique key the upsert relies on.
  const std::string shape = QueryText(db.get(),
                                      "SELECT count(*) = 0 OR (count(*) = 2 AND sum(name = 'key' AND pk = 1) = 1"
                                      "                        AND sum(name = 'value' AND pk = 0) = 1) "
                                      "FROM pragma_table_info('prefs')",
                                      "checking the table");
  if (shape != "1") FailDamaged("table prefs does not have the columns key (primary key) and value");
}

std::string AsideName(const std::string& path) {
  const std::string stem = fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", path, fmt::localtime(std::time(nullptr)));
  std::string name = stem;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = fmt::format("{}-{}", stem, n);
  return name;
}

// Renames the file and its -wal and -shm companions; returns the new name of the file.
std::string MoveAside(const std::string& path, std::error_code& ec) {
  const std::string aside = AsideName(path);
  fs::rename(path, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    // A stale -wal left next to a fresh file would be replayed into it, so it must go too.
    std::error_code missing;
    if (!ec && fs::exists(path + suffix, missing)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return ec ? std::string() : aside;
}

// A row's value as the store keeps it; none for anything but a 32-bit int or a float.
std::optional<PrefValue> RowValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 1);
  const sqlite3_int64 number = sqlite3_column_int64(row, 1);
  const bool fitsInt = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
  if (type == SQLITE_INTEGER && fitsInt) return PrefValue::Int(int32_t(number));
  if (type == SQLITE_FLOAT) return PrefValue::Float(float(sqlite3_column_double(row, 1)));
  return std::nullopt;
}

// The rows of the prefs table; rows the store cannot use are logged and skipped.
void ReadRows(sqlite3* db, const std::string& path, const std::function<void(std::string_view, PrefValue)>& keep) {
  StatementPtr rows = Prepare(db, "SELECT key, value FROM prefs", "reading");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    if (!text) {
      log::Warn("prefs: ignoring a row without a key in {}", path);
      continue;
    }
    const std::string_view key(text, sqlite3_column_bytes(rows.get(), 0));
    if (std::optional<PrefValue> value = RowValue(rows.get()))
      keep(key, *value);
    else  // left in the file untouched; the game reads the key as missing until it writes it
      log::Warn("prefs: ignoring key \"{}\" in {}: its value is not a 32-bit int or a float", key, path);
  }
  if (rc != SQLITE_DONE) Fail(db, rc, "reading");
}

// The values of a file that can be read but not written.
std::unique_ptr<PrefStore> ReadValues(const std::string& file, int flags) {
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(OpenConnection(file, flags), &sqlite3_close);
  auto store = std::make_unique<MemoryPrefStore>();
  const bool hasTable =
      QueryText(db.get(), "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", "reading") != "0";
  if (hasTable)
    ReadRows(db.get(), file, [&](std::string_view key, PrefValue v) {
      if (v.type == PrefValue::Type::Int)
        store->SetInt(key, v.intValue);
      else
        store->SetFloat(key, v.floatValue);
    });
  return store;
}

// In a folder it cannot write, SQLite can read a WAL file only when told that nothing changes it.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02x}", int(uint8_t(c)));
    else
      uri += c;
  }
  return uri + "?immutable=1";
}

std::unique_ptr<PrefStore> ReadOnlyCopy(const std::string& path) {
  try {
    return ReadValues(path, SQLITE_OPEN_READONLY);
  } catch (const OpenError&) {
    return ReadValues(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }
}

std::unique_ptr<PrefStore> InMemory(const std::string& path, std::string_view reason) {
  log::Warn("prefs: cannot use {} ({}); preferences will last only until the game closes", path, reason);
  return std::make_unique<MemoryPrefStore>();
}

std::unique_ptr<PrefStore> ReadOnly(const std::string& path, std::string_view reason) {
  try {
    std::unique_ptr<PrefStore> store = ReadOnlyCopy(path);
    log::Warn("prefs: {} can be read but not written ({}); playing with its values, but progress will not be saved",
              path, reason);
    return store;
  } catch (const OpenError& e) {
    return InMemory(path, fmt::format("{}; reading it failed too: {}", reason, e.reason));
  }
}

}  // namespace

std::unique_ptr<PrefStore> SqlitePrefStore::Open(const std::string& path) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
    return InMemory(path, fmt::format("cannot create {}: {}", folder.string(), ec.message()));
  try {
    return TryOpen(path);
  } catch (const OpenError& first) {
    if (!first.damaged)
      return first.readOnly || fs::exists(path, ec) ? ReadOnly(path, first.reason) : InMemory(path, first.reason);
    const std::string aside = MoveAside(path, ec);
    if (aside.empty()) return InMemory(path, fmt::format("{}; moving it aside failed: {}", first.reason, ec.message()));
    log::Warn("prefs: {} is damaged ({}); moved it to {} and started a fresh one", path, first.reason, aside);
  }
  try {
    return TryOpen(path);
  } catch (const OpenError& second) {
    return InMemory(path, second.reason);
  }
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::TryOpen(const std::string& path) {
  CheckExistingFile(path);
  sqlite3* db = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, db));
  store->Configure();
  store->PrepareStatements();
  store->Load();
  // From here on a locked file must not stall a frame: Commit fails at once and retries later.
  sqlite3_busy_timeout(store->db_, 0);
  log::Info("prefs: opened {} ({} keys)", path, store->values_.size());
  return store;
}

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {
  dirty_.reserve(64);  // the first-launch block writes about 35 keys in one frame
}

SqlitePrefStore::~SqlitePrefStore() {
  // The copy first: while it runs, Commit would leave the last writes in memory.
  if (checkpointer_.joinable()) checkpointer_.join();
  if (upsert_) Commit();
  for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  // Closing the last connection copies the -wal into the file and removes it.
  sqlite3_close(db_);
}

void SqlitePrefStore::Configure() {
  if (sqlite3_db_readonly(db_, "main") == 1) throw OpenError{false, "the file is read-only", true};
  sqlite3_busy_timeout(db_, 1000);  // another copy of the game may be committing right now
  const std::string mode = QueryText(db_, "PRAGMA journal_mode=WAL", "switching to WAL");
  if (mode != "wal") throw OpenError{false, fmt::format("the folder does not allow WAL mode (got \"{}\")", mode)};
  // journal_size_limit: the -wal file is cut back to 1 MB whenever it starts over.
  const int rc = sqlite3_exec(db_,
                              "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;"
                              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
                              "STRICT, WITHOUT ROWID;",
                              nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, "creating the table");
  // Our hook replaces SQLite's automatic checkpoint, which would fsync inside Commit.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<SqlitePrefStore*>(self)->walPages_ = pages;
        return SQLITE_OK;
      },
      this);
}

void SqlitePrefStore::PrepareStatements() {
  upsert_ = Prepare(db_,
                    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                    "preparing")
                .release();
  // IMMEDIATE takes the write lock up front, so a busy file fails at BEGIN rather than midway.
  begin_ = Prepare(db_, "BEGIN IMMEDIATE", "preparing").release();
  commit_ = Prepare(db_, "COMMIT", "preparing").release();
  rollback_ = Prepare(db_, "ROLLBACK", "preparing").release();
}

void SqlitePrefStore::Load() {
  ReadRows(db_, path_, [this](std::string_view key, PrefValue v) { values_.Set(key, v); });
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
  MarkDirty(values_.Set(key, PrefValue::Int(value)));
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
  MarkDirty(values_.Set(key, PrefValue::Float(value)));
}

void SqlitePrefStore::MarkDirty(const PrefValues::Entry* entry) {
  if (entry && std::find(dirty_.begin(), dirty_.end(), entry) == dirty_.end()) dirty_.push_back(entry);
}

void SqlitePrefStore::Commit() {
  if (dirty_.empty()) return;
  // A commit appended while the copy runs would keep the -wal from starting over, and with a
  // commit every frame it would then grow for good. So, once it is large, writes wait in memory
  // for the copy (a few milliseconds) and the next commit after it starts the -wal afresh.
  if (walPages_ >= kCheckpointPages && checkpointing_.load()) return;
  const bool saved = WriteDirty();
  if (saved && writeFailing_) log::Info("prefs: saving to {} works again", path_);
  writeFailing_ = !saved;
  if (!saved) return;
  dirty_.clear();
  CheckpointIfLarge();
#ifdef __EMSCRIPTEN__
  // The browser's file system lives in memory: copy it into IndexedDB (the page's syncPrefs merges
  // overlapping calls into one).
  EM_ASM(if (Module.syncPrefs) Module.syncPrefs(););
#endif
}

bool SqlitePrefStore::WriteDirty() {
  bool ok = Step(begin_);
  for (std::size_t i = 0; ok && i < dirty_.size(); ++i) ok = WriteEntry(*dirty_[i]);
  if (ok && Step(commit_)) return true;
  if (!writeFailing_)
    log::Warn("prefs: cannot save to {} ({}); keeping the changes and retrying every frame", path_,
              sqlite3_errmsg(db_));
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  return false;
}

bool SqlitePrefStore::WriteEntry(const PrefValues::Entry& entry) {
  const std::string& key = entry.first;
  const PrefValue& value = entry.second;
  // SQLITE_STATIC: the key lives in the map, which outlives the statement's use of it.
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (value.type == PrefValue::Type::Int)
    sqlite3_bind_int(upsert_, 2, value.intValue);
  else  // SQLite turns NaN into NULL, which would fail every later commit; it comes back as 0
    sqlite3_bind_double(upsert_, 2, std::isnan(value.floatValue) ? 0.0 : double(value.floatValue));
  return Step(upsert_);
}

bool SqlitePrefStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

void SqlitePrefStore::CheckpointIfLarge() {
  if (walPages_ < kCheckpointPages || checkpointing_.load()) return;
  if (checkpointer_.joinable()) checkpointer_.join();  // finished: checkpointing_ is false
  checkpointing_ = true;
#ifdef __EMSCRIPTEN__
  RunCheckpoint();  // no threads in the browser build; the journal there is in memory and small
#else
  checkpointer_ = std::thread(&SqlitePrefStore::RunCheckpoint, this);
#endif
}

// On the checkpoint thread. PASSIVE never takes the write lock, so frames keep committing meanwhile;
// once it has copied everything, the next commit starts the -wal over from its beginning.
void SqlitePrefStore::RunCheckpoint() {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(db, 200);  // this thread may wait; the main one never does
  // A connection sees the -wal only once it has read something; until then it checkpoints nothing.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Commits wait while this runs, so even busy is worth a line: the next commit starts another try.
  if (rc != SQLITE_OK)
    log::Warn("prefs: copying the journal of {} into the file failed: {}", path_, sqlite3_errmsg(db));
  sqlite3_close(db);
  checkpointing_ = false;
}

}  // namespace sb
