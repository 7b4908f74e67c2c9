#include "app/DailyReplays.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "state/Daily.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// The kept replays, oldest first: their names are dates, which sort as the days do.
std::vector<fs::path> DailyReplayFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const fs::path& p = e.path();
    if (p.extension() == ".replay" && ParseDailyDate(p.stem().string())) files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool KeepDailyReplay(const std::string& dataDir, int32_t day, const std::string& text, std::string& error) {
  const fs::path folder = fs::path(dataDir) / "daily";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / (FormatDailyDate(day) + ".replay");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      error = "cannot write the daily replay " + file.string();
      return false;
    }
  }
  std::vector<fs::path> files = DailyReplayFiles(folder);
  for (std::size_t i = 0; i + kDailyReplaysKept < files.size(); ++i) {
    fs::remove(files[i], ec);
    log::Info("app: the daily replay {} is older than the {} latest days kept; removed", files[i].filename().string(),
              kDailyReplaysKept);
  }
  return true;
}

}  // namespace sb
