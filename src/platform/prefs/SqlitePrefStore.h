#pragma once
// The preference store kept in one SQLite file (the app puts it at <data dir>/prefs.db).
//
// Reads come from a map loaded when the file is opened. A write changes the map and marks its key
// dirty; Commit, at the end of every frame, writes the dirty keys in one transaction. The file is
// in WAL mode with synchronous=NORMAL: a commit appends to the -wal file with a plain write(), no
// fsync, so it is durable against the process being killed (not against power loss) and costs
// tens of microseconds. (Once every 1000 pages or so, the writes of a few frames wait in memory
// while the -wal is copied back; see Commit.) Copying the -wal back into the main file needs fsyncs, so that happens on
// a short-lived background thread with its own connection, never inside a frame. SQLite has no NaN: a float key set to
// NaN reads NaN until the game closes, 0 after a restart.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/prefs/FailureStretch.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

class SqlitePrefStore : public PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  // Opens the file, creating it and its folder when missing. A file that is not a usable preference
  // database is renamed to <path>.corrupt-<time> (with its -wal and -shm), kept, and a fresh one is
  // started. A file that can be read but not written is loaded into a MemoryPrefStore, with the
  // values its -wal holds: the game plays on from them, and the warning says that progress will not
  // be saved. When the folder cannot be used at all the game gets an empty MemoryPrefStore, so it
  // still plays. Changes an earlier run could not save wait in <path>.unsaved and are merged here
  // (see the destructor). Every case is logged with "prefs: ". Never returns null.
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  // Saves what is left. Changes that still cannot be saved (the lock held by another process, a
  // full disk) are logged with their keys and values and kept in <path>.unsaved; the next Open
  // merges each one whose key still holds what this run last read or saved there, and logs the
  // others, which changed in the meantime, without touching them.
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int32_t GetInt(std::string_view key) const override { return values_.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key) const override { return values_.GetFloat(key); }
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  bool HasInt(std::string_view key) const override { return values_.HasInt(key); }
  // When a write fails (disk full, file locked by another process) the keys stay dirty and the
  // next Commit tries again; the log says so once per stretch of failures (FailureStretch).
  void Commit() override;

 private:
  // The -wal file is copied back once it holds this many pages (SQLite's own default threshold).
  // While the copy runs, commits wait, so the -wal never holds many more pages than this.
  static constexpr int kCheckpointPages = 1000;
  static constexpr std::string_view kUnsavedSuffix = ".unsaved";

  SqlitePrefStore(std::string path, sqlite3* db);
  static std::unique_ptr<SqlitePrefStore> TryOpen(const std::string& path);
  void Configure();
  void PrepareStatements();
  void Load();

  void MarkDirty(const PrefValues::Entry* entry);
  // Writes the dirty keys in one transaction, without starting a checkpoint; true when all are saved.
  bool Save();
  bool WriteDirty(std::string& error);
  bool WriteEntry(const PrefValues::Entry& entry);
  bool Step(sqlite3_stmt* statement);
  void CheckpointIfLarge();
  void RunCheckpoint();
  void MergeUnsaved();
  void KeepUnsaved();

  const std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;

  PrefValues values_;
  std::vector<const PrefValues::Entry*> dirty_;  // in first-write order, each once
  PrefValues saved_;  // what the file held when last read or written here, for merging unsaved changes
  FailureStretch saveFailures_;
  bool unsavedFilePending_ = false;  // merged from <path>.unsaved, which goes once they are saved

  int walPages_ = 0;  // set by SQLite's wal hook after every commit
  std::atomic<bool> checkpointing_{false};
  std::thread checkpointer_;
  FailureStretch checkpointFailures_;  // used by one checkpoint at a time (each joined before the next)
};

}  // namespace sb
