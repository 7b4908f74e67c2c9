/*
 * Looks up an authored record by its one-based level number.
 */
#include "state/LevelSettingsScript.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace sb {

Level LevelSettingsScript::GetLevel(int levelNumber) const {
  if (levels.empty()) return Level{};
  // With 3 records, level 7 gives index 2 and level 0 is raised to index 0.
  int i = std::min(levelNumber - 1, int(levels.size()) - 1);
  return levels[std::size_t(std::max(i, 0))];
}

}  // namespace sb
