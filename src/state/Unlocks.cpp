#include "state/Unlocks.h"

#include <algorithm>
#include <cctype>

#include "platform/prefs/PrefStore.h"

namespace sb {

std::vector<DetailState> DetailStates(const std::vector<int>& levelCounts, const PrefStore& prefs) {
  const int current = prefs.GetInt("CurrentOpen") - 1;
  // The ring reached its count at lastOpen + n; a claim put off past that fills at the level played.
  int previous = prefs.GetInt("LastOpenLevelNumber");
  std::vector<DetailState> states(levelCounts.size());
  for (int k = 0; k < int(levelCounts.size()); ++k) {
    if (k < current) {
      states[std::size_t(k)].unlocked = true;
      continue;
    }
    int at = previous + std::max(1, levelCounts[std::size_t(k)]);
    if (k == current) at = std::max(at, prefs.GetInt("Level"));
    states[std::size_t(k)].unlockLevel = at;
    previous = at;
  }
  return states;
}

std::string DisplayName(std::string_view objectName) {
  std::string name;
  for (std::size_t i = 0; i < objectName.size(); ++i) {
    const auto c = static_cast<unsigned char>(objectName[i]);
    // A capital after a lower-case letter starts a new word.
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(objectName[i - 1]))) name += ' ';
    name += char(std::toupper(c));
  }
  return name;
}

}  // namespace sb
