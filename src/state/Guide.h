#pragma once
// The first-walls guide for new players: in the first levels, until they have passed a few walls
// with the blade lifted, a "let go!" cue shows ahead of each wall. Learning it is stored under
// "GuideLearned" (1 once learned); a store from before the guide counts a player already past the
// first levels as having learned it, so no one who has played on is taught again.
#include <cstdint>

namespace sb {

class PrefStore;

// The guide shows in levels 1 to kGuideLevels ...
inline constexpr int32_t kGuideLevels = 3;
// ... until this many walls have been passed without a touch.
inline constexpr int kGuideWalls = 3;

// Writes "GuideLearned" where it is missing: 1 when the stored "Level" is past kGuideLevels, else 0.
void WriteGuideKey(PrefStore& prefs);
// Whether a level played now shows the guide: not learned and within the first levels.
bool GuideWanted(const PrefStore& prefs);
// The player has passed enough walls: the guide never shows again.
void MarkGuideLearned(PrefStore& prefs);

}  // namespace sb
