#include "platform/prefs/SqlitePrefStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace sb {
namespace {

namespace fs = std::filesystem;
using Clock = FailureStretch::Clock;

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
  // A missing table is fine (it gets created); one left by something else may lack our columns, the
  // unique key the upsert relies on, or take our values in columns whose type turns them into
  // something else or refuses them (an INTEGER key fails every write with "datatype mismatch").
  // The value column may be untyped, or ANY in a STRICT table as ours is (ANY elsewhere would turn
  // 620.0 into 620).
  const std::string shape =
      QueryText(db.get(),
                "SELECT count(*) = 0 OR (count(*) = 2"
                "  AND sum(name = 'key' AND pk = 1 AND upper(type) = 'TEXT') = 1"
                "  AND sum(name = 'value' AND pk = 0 AND (upper(type) IN ('', 'BLOB') OR (upper(type) = 'ANY'"
                "      AND (SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs')))) = 1) "
                "FROM pragma_table_info('prefs')",
                "checking the table");
  if (shape != "1")
    FailDamaged(
        "table prefs does not have the columns key (TEXT PRIMARY KEY) and value (no type, or ANY in a "
        "STRICT table)");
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

// A double as the nearest float; beyond the float range, the infinity on its side (a plain
// conversion would be undefined there).
float ToFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (d > kMax) return std::numeric_limits<float>::infinity();
  if (d < -kMax) return -std::numeric_limits<float>::infinity();
  return float(d);
}

std::string Describe(const PrefValue& v) {
  return v.type == PrefValue::Type::Int ? std::to_string(v.intValue) : fmt::format("the float {}", v.floatValue);
}

// A row's value as the store keeps it; none for what is no number. Text that SQLite itself reads
// as a number ("37", " 2.5": what a NUMERIC column would have stored) counts as that number, and an
// integer beyond 32 bits as the nearest 32-bit one, as --pref clamps a value too large; `note`
// then says what the row held.
std::optional<PrefValue> RowValue(sqlite3_stmt* row, std::string& note) {
  sqlite3_value* cell = sqlite3_column_value(row, 1);
  std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> copy(nullptr, &sqlite3_value_free);
  int type = sqlite3_value_type(cell);
  if (type == SQLITE_TEXT) {
    // A protected copy, which the conversion may change in place.
    copy.reset(sqlite3_value_dup(cell));
    if (!copy) return std::nullopt;
    cell = copy.get();
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    const std::string_view text(chars ? chars : "", std::size_t(sqlite3_value_bytes(cell)));
    note = fmt::format("the text '{}'{}", text.substr(0, 40), text.size() > 40 ? "..." : "");
    type = sqlite3_value_numeric_type(cell);
  }
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_value_int64(cell);
    const auto clamped = int32_t(
        std::clamp<sqlite3_int64>(number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (clamped != number && note.empty()) note = fmt::format("{}, beyond a 32-bit int", number);
    return PrefValue::Int(clamped);
  }
  if (type == SQLITE_FLOAT) return PrefValue::Float(ToFloat(sqlite3_value_double(cell)));
  return std::nullopt;
}

// The rows of the prefs table; rows the store cannot use are logged and skipped. `keep` learns
// whether the value was read from text.
void ReadRows(sqlite3* db, const std::string& path,
              const std::function<void(std::string_view, PrefValue, bool fromText)>& keep) {
  StatementPtr rows = Prepare(db, "SELECT key, value FROM prefs", "reading");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    if (!text) {
      log::Warn("prefs: ignoring a row without a key in {}", path);
      continue;
    }
    const std::string_view key(text, std::size_t(sqlite3_column_bytes(rows.get(), 0)));
    std::string note;
    const bool fromText = sqlite3_column_type(rows.get(), 1) == SQLITE_TEXT;
    if (std::optional<PrefValue> value = RowValue(rows.get(), note)) {
      if (!note.empty())
        log::Warn("prefs: key \"{}\" in {} holds {}; reading it as {}", key, path, note, Describe(*value));
      keep(key, *value, fromText);
    } else {  // left in the file untouched; the game reads the key as missing until it writes it
      log::Warn("prefs: ignoring key \"{}\" in {}: its value is not a number", key, path);
    }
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
    ReadRows(db.get(), file, [&](std::string_view key, PrefValue v, bool) {
      if (v.type == PrefValue::Type::Int)
        store->SetInt(key, v.intValue);
      else
        store->SetFloat(key, v.floatValue);
    });
  return store;
}

// SQLite reads a file in WAL mode through its -shm index. In a folder it cannot write, that works
// only while the index exists; otherwise the file and its -wal are read from a private copy in the
// temporary folder, where SQLite rebuilds the index. (immutable=1, the last resort, ignores the
// -wal and so the newest values.)
std::unique_ptr<PrefStore> ReadPrivateCopy(const std::string& path) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) throw OpenError{false, fmt::format("no temporary folder: {}", ec.message())};
  fs::path folder;
  for (int n = 0;; ++n) {
    folder = base / fmt::format("sugarblade-prefs-{}-{}", Clock::now().time_since_epoch().count(), n);
    if (fs::create_directory(folder, ec)) break;
    if (ec || n == 100)
      throw OpenError{false, fmt::format("cannot make a folder in {}: {}", base.string(), ec.message())};
  }
  struct Remove {
    fs::path folder;
    ~Remove() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } remove{folder};
  const std::string copy = (folder / "prefs.db").string();
  fs::copy_file(path, copy, ec);
  if (!ec && fs::exists(path + "-wal", ec)) fs::copy_file(path + "-wal", copy + "-wal", ec);
  if (ec) throw OpenError{false, fmt::format("copying it to {}: {}", folder.string(), ec.message())};
  return ReadValues(copy, SQLITE_OPEN_READONLY);
}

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
  }
  try {
    return ReadPrivateCopy(path);
  } catch (const OpenError& e) {
    std::error_code ec;
    if (fs::exists(path + "-wal", ec))
      log::Warn("prefs: cannot read the -wal of {} ({}); its newest values may be missing", path, e.reason);
  }
  return ReadValues(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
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

// What the file gets for a value: SQLite turns NaN into NULL, which would fail every later commit,
// so it is written as 0.
PrefValue AsWritten(PrefValue v) {
  if (v.type == PrefValue::Type::Float && std::isnan(v.floatValue)) v.floatValue = 0.f;
  return v;
}

// The changes a run could not save, kept in <path>.unsaved: after a header line, one change a line,
// "<key> <value> <value the file held>", the key percent-encoded and each value "i:37", "f:620.5"
// or "-" for none. Written whole under another name and then renamed over the old one.
constexpr std::string_view kUnsavedHeader = "# sugarblade preference changes not saved yet";
constexpr std::size_t kUnsavedMaxBytes = std::size_t(1) << 20;  // far more than any store's changes

struct Unsaved {
  std::string key;
  PrefValue value;
  std::optional<PrefValue> before;
};

std::string EncodeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    const auto byte = uint8_t(c);
    if (byte <= ' ' || byte >= 0x7f || c == '%')
      out += fmt::format("%{:02X}", byte);
    else
      out += c;
  }
  return out;
}

std::optional<std::string> DecodeKey(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned byte = 0;
    const char* first = text.data() + i + 1;
    if (i + 2 >= text.size() || std::from_chars(first, first + 2, byte, 16).ptr != first + 2) return std::nullopt;
    out += char(byte);
    i += 2;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string EncodeValue(const std::optional<PrefValue>& v) {
  if (!v) return "-";
  return v->type == PrefValue::Type::Int ? fmt::format("i:{}", v->intValue) : fmt::format("f:{}", v->floatValue);
}

// False for text that is not a value; "-" (none) only where `none` allows it.
bool DecodeValue(std::string_view text, bool none, std::optional<PrefValue>& out) {
  if (text == "-") {
    out.reset();
    return none;
  }
  if (text.size() < 3 || text[1] != ':') return false;
  const std::string number(text.substr(2));
  const char* end = number.c_str() + number.size();
  if (text[0] == 'i') {
    int32_t v = 0;
    const auto [at, ec] = std::from_chars(number.c_str(), end, v);
    if (ec != std::errc() || at != end) return false;
    out = PrefValue::Int(v);
    return true;
  }
  if (text[0] != 'f' || std::isspace(static_cast<unsigned char>(number.front()))) return false;
  char* at = nullptr;
  // strtof, as the browser toolchain's library has no from_chars for floats; what fmt wrote comes
  // back bit for bit.
  const float v = std::strtof(number.c_str(), &at);
  if (at != end) return false;
  out = PrefValue::Float(v);
  return true;
}

std::optional<std::vector<Unsaved>> ReadUnsaved(const std::string& file, std::string& error) {
  const std::optional<std::string> text = ReadFileText(file, kUnsavedMaxBytes, error);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  std::string line;
  if (!std::getline(in, line) || line != kUnsavedHeader) {
    error = "its first line is not its header";
    return std::nullopt;
  }
  std::vector<Unsaved> found;
  for (int number = 2; std::getline(in, line); ++number) {
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    std::optional<std::string> key = DecodeKey(std::string_view(line).substr(0, a));
    std::optional<PrefValue> value, before;
    if (b == std::string::npos || line.find(' ', b + 1) != std::string::npos || !key ||
        !DecodeValue(std::string_view(line).substr(a + 1, b - a - 1), false, value) ||
        !DecodeValue(std::string_view(line).substr(b + 1), true, before)) {
      error = fmt::format("line {} is not \"<key> <value> <value before>\"", number);
      return std::nullopt;
    }
    found.push_back({std::move(*key), *value, before});
  }
  return found;
}

// Empty when written, else why not.
std::string WriteUnsaved(const std::string& file, const std::vector<Unsaved>& changes) {
  std::string text = fmt::format("{}\n", kUnsavedHeader);
  for (const Unsaved& u : changes)
    text += fmt::format("{} {} {}\n", EncodeKey(u.key), EncodeValue(u.value), EncodeValue(u.before));
  const std::string temp = file + ".new";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return fmt::format("creating {}: {}", temp, std::error_code(errno, std::generic_category()).message());
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeError = errno;
  const bool closed = std::fclose(out) == 0;
  std::error_code ec;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    fs::remove(temp, ec);
    return fmt::format("writing {}: {}", temp, std::error_code(error, std::generic_category()).message());
  }
  fs::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return fmt::format("renaming {} to {}: {}", temp, file, ec.message());
  }
  return {};
}

std::string Listed(const std::string& list, std::string_view key, const PrefValue& value,
                   const std::optional<PrefValue>& stored) {
  return fmt::format("{}{}\"{}\" = {} (stored: {})", list, list.empty() ? "" : ", ", key, Describe(value),
                     stored ? Describe(*stored) : "nothing");
}

std::string Lasted(const FailureStretch::Summary& s) {
  return fmt::format("{} tries failed over {:.1f} s", s.failures, s.seconds);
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
  store->MergeUnsaved();
  // From here on a locked file must not stall a frame: Commit fails at once and retries later.
  sqlite3_busy_timeout(store->db_, 0);
  log::Info("prefs: opened {} ({} keys)", path, store->values_.size());
  return store;
}

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {
  dirty_.reserve(64);  // the first-launch block writes about 35 keys in one frame
}

SqlitePrefStore::~SqlitePrefStore() {
  // The copy first: while it runs, Commit would leave the last writes in memory. The last save
  // starts no copy of its own: closing the connection copies the -wal back.
  if (checkpointer_.joinable()) checkpointer_.join();
  if (upsert_) {
    // Another copy of the game commits in microseconds: worth a short wait for the lock here.
    sqlite3_busy_timeout(db_, 500);
    if (!Save())
      KeepUnsaved();
    else if (std::optional<FailureStretch::Summary> over = saveFailures_.End())
      log::Info("prefs: saving to {} works again ({})", path_, Lasted(*over));
  }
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
  ReadRows(db_, path_, [this](std::string_view key, PrefValue v, bool fromText) {
    const PrefValues::Entry* entry = values_.Set(key, v);
    saved_.Set(key, v);
    // A number read from text is written back as the number, which says the same (the first
    // commit does it), so the file is read without a warning next time.
    if (fromText) MarkDirty(entry);
  });
}

void SqlitePrefStore::MergeUnsaved() {
  const std::string file = path_ + std::string(kUnsavedSuffix);
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::string error;
  const std::optional<std::vector<Unsaved>> changes = ReadUnsaved(file, error);
  if (!changes) {
    const std::string aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec)
      log::Warn("prefs: cannot read {} ({}) nor move it aside ({}); not merging it", file, error, ec.message());
    else
      log::Warn("prefs: cannot read {} ({}); moved it to {}", file, error, aside);
    return;
  }
  const auto same = [](const PrefValue* a, const std::optional<PrefValue>& b) { return a ? b && a->SameAs(*b) : !b; };
  std::string merged, kept;
  for (const Unsaved& change : *changes) {
    const PrefValue* stored = values_.Find(change.key);
    if (same(stored, change.value)) continue;  // saved after all
    const std::optional<PrefValue> now = stored ? std::optional(*stored) : std::nullopt;
    if (!same(stored, change.before)) {
      // Written since by another copy of the game: the newer value wins.
      kept = Listed(kept, change.key, change.value, now);
      continue;
    }
    merged = Listed(merged, change.key, change.value, now);
    MarkDirty(values_.Set(change.key, change.value));
  }
  if (!merged.empty())
    log::Info("prefs: merging changes that an earlier run could not save, from {}: {}", file, merged);
  if (!kept.empty())
    log::Warn("prefs: not merging changes from {} to keys that changed since: {}; they keep their stored values", file,
              kept);
  if (dirty_.empty()) {
    fs::remove(file, ec);
    return;
  }
  unsavedFilePending_ = true;  // removed by the save that has them
  Save();
}

void SqlitePrefStore::KeepUnsaved() {
  std::vector<Unsaved> changes;
  std::string lost;
  for (const PrefValues::Entry* entry : dirty_) {
    const PrefValue* stored = saved_.Find(entry->first);
    if (stored && stored->SameAs(AsWritten(entry->second))) continue;  // changed and changed back
    changes.push_back({entry->first, AsWritten(entry->second), stored ? std::optional(*stored) : std::nullopt});
    lost = Listed(lost, entry->first, entry->second, changes.back().before);
  }
  const std::string file = path_ + std::string(kUnsavedSuffix);
  if (changes.empty()) {
    std::error_code ec;
    if (unsavedFilePending_) fs::remove(file, ec);  // what it held was changed back
    return;
  }
  if (const std::string error = WriteUnsaved(file, changes); error.empty())
    log::Warn("prefs: {} changes could not be saved to {} before closing: {}; kept them in {} for the next start",
              changes.size(), path_, lost, file);
  else
    log::Error("prefs: {} changes could not be saved to {} before closing and are lost: {} (keeping them failed: {})",
               changes.size(), path_, lost, error);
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
  if (Save()) CheckpointIfLarge();
}

bool SqlitePrefStore::Save() {
  if (dirty_.empty()) return true;
  std::string error;
  const bool saved = WriteDirty(error);
  const Clock::time_point now = Clock::now();
  std::optional<FailureStretch::Summary> over;
  const bool starts = saved ? false : saveFailures_.Fail(now, &over);
  if (saved) over = saveFailures_.Succeed(now);
  if (over) log::Info("prefs: saving to {} works again ({})", path_, Lasted(*over));
  if (starts) log::Warn("prefs: cannot save to {} ({}); keeping the changes and retrying every frame", path_, error);
  if (!saved) return false;
  for (const PrefValues::Entry* entry : dirty_) saved_.Set(entry->first, AsWritten(entry->second));
  dirty_.clear();
  if (unsavedFilePending_) {
    unsavedFilePending_ = false;
    std::error_code ec;
    fs::remove(path_ + std::string(kUnsavedSuffix), ec);
  }
#ifdef __EMSCRIPTEN__
  // The browser's file system lives in memory: copy it into IndexedDB (the page's syncPrefs merges
  // overlapping calls into one).
  EM_ASM(if (Module.syncPrefs) Module.syncPrefs(););
#endif
  return true;
}

bool SqlitePrefStore::WriteDirty(std::string& error) {
  bool ok = Step(begin_);
  for (std::size_t i = 0; ok && i < dirty_.size(); ++i) ok = WriteEntry(*dirty_[i]);
  if (ok && Step(commit_)) return true;
  error = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  return false;
}

bool SqlitePrefStore::WriteEntry(const PrefValues::Entry& entry) {
  const std::string& key = entry.first;
  const PrefValue value = AsWritten(entry.second);
  // SQLITE_STATIC: the key lives in the map, which outlives the statement's use of it.
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (value.type == PrefValue::Type::Int)
    sqlite3_bind_int(upsert_, 2, value.intValue);
  else
    sqlite3_bind_double(upsert_, 2, double(value.floatValue));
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
  // Commits wait while this runs, so even busy is worth a line, once per stretch of failures.
  const Clock::time_point now = Clock::now();
  std::optional<FailureStretch::Summary> over;
  const bool starts = rc == SQLITE_OK ? false : checkpointFailures_.Fail(now, &over);
  if (rc == SQLITE_OK) over = checkpointFailures_.Succeed(now);
  if (over) log::Info("prefs: copying the journal of {} into the file works again ({})", path_, Lasted(*over));
  if (starts)
    log::Warn("prefs: copying the journal of {} into the file failed: {}; trying again after later commits", path_,
              sqlite3_errmsg(db));
  sqlite3_close(db);
  checkpointing_ = false;
}

}  // namespace sb
