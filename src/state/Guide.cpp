#include "state/Guide.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace sb {

void WriteGuideKey(PrefStore& prefs) {
  if (prefs.HasKey("GuideLearned")) return;
  prefs.SetInt("GuideLearned", prefs.GetInt("Level") > kGuideLevels ? 1 : 0);
}

bool GuideWanted(const PrefStore& prefs) {
  return prefs.GetInt("GuideLearned") != 1 && prefs.GetInt("Level") <= kGuideLevels;
}

void MarkGuideLearned(PrefStore& prefs) {
  if (prefs.GetInt("GuideLearned") == 1) return;
  prefs.SetInt("GuideLearned", 1);
  log::Info("guide: learned; the wall cue shows no more");
}

}  // namespace sb
