// Preference files: whatever lies at the store's path, the game gets a store that works, with
// every key it reads brought into range; and whatever lies beside a good store as the changes an
// earlier run could not save (<path>.unsaved), the store opens with its keys.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "state/PlayerState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path folder = fs::temp_directory_path() / ("sb_fuzz_prefs_" + std::to_string(getpid()));
  static const bool ready = [] {
    sb::log::SetConsoleLevel(sb::log::Level::Error);
    return true;
  }();
  (void)ready;
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "prefs.db").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    auto store = sb::SqlitePrefStore::Open(path);
    sb::WriteFirstLaunchKeys(*store);
    sb::WriteRateKeys(*store);
    sb::WriteAssistKeys(*store);
    sb::RepairStoredValues(*store);
    store->SetInt("Level", store->GetInt("Level") + 1);
    store->SetFloat("ProgressWidth", 1.5f);
    store->Commit();
    if (store->GetInt("Level") < 2) __builtin_trap();
  }
  fs::remove_all(folder);
  fs::create_directories(folder);
  {
    auto store = sb::SqlitePrefStore::Open(path);
    store->SetInt("Level", 3);
  }
  std::ofstream(path + ".unsaved", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    auto store = sb::SqlitePrefStore::Open(path);
    if (!store->HasKey("Level")) __builtin_trap();
    sb::WriteFirstLaunchKeys(*store);
    sb::RepairStoredValues(*store);
    store->Commit();
    if (store->GetInt("Level") < 1) __builtin_trap();
  }
  fs::remove_all(folder);
  return 0;
}
