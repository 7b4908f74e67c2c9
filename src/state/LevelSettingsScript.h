#pragma once
// An authored list of level records; levels past its end repeat the last one. The game computes
// its settings from formulas, so this list is kept for designers only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "state/Level.h"

namespace sb {

class LevelSettingsScript : public Component {
  SB_COMPONENT(LevelSettingsScript)
 public:
  std::vector<Level> levels;
  static void Reflect(ClassBuilder<LevelSettingsScript>& c) { c.Field("levels", &LevelSettingsScript::levels); }
  // Element min(levelNumber - 1, size - 1); a default record when the list is empty.
  Level GetLevel(int levelNumber) const;
};

}  // namespace sb
