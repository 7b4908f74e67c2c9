#pragma once
// Where the player stands on the list of details (the rewards, in unlock order): which are
// unlocked, at which level each locked one will be, and how the finish ring and the collection
// name them. Worked out from "CurrentOpen", "LastOpenLevelNumber" and "Level", as the finish
// screen's ring is.
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class PrefStore;

struct DetailState {
  bool unlocked = false;
  int unlockLevel = 0;  // the level whose finish fills its ring (for a locked detail)
};

// `levelCounts`: the levels each detail needs, in unlock order. The first "CurrentOpen" - 1 are
// unlocked; the one being earned fills at "LastOpenLevelNumber" + its count (or at the current
// level, when a claim was put off past that), and each later one its own count after the one before.
std::vector<DetailState> DetailStates(const std::vector<int>& levelCounts, const PrefStore& prefs);

// A detail's name for the player, from its model's object name: "ChefKnife" reads "CHEF KNIFE".
std::string DisplayName(std::string_view objectName);

}  // namespace sb
