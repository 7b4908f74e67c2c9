/*
 * Formats the run controller's counters and its last level end into one JSON fragment, whose
 * leading comma joins it to earlier members.
 */
#include "run/RunStats.h"

#include <cstdio>

#include "platform/core/World.h"
#include "run/ControllerScript.h"

namespace sb {

std::string RunStatsJson(World& world) {
  auto* c = world.FindInstance<ControllerScript>();
  if (!c) return "";
  // A zero length reports 0, since dividing by it could print inf or nan, which JSON lacks.
  float progress = c->lengthOfLevel > 0 ? c->currentLength / c->lengthOfLevel : 0.f;
  const ControllerScript::LevelEnd& e = c->lastEnd;
  char buffer[512];
  // An empty e.how prints as "none"; it must not be null, as its first character is read.
  std::snprintf(buffer, sizeof buffer,
                ", \"score\": %d, \"progress\": %.3f, \"bag_placed\": %s, \"crashes\": %d, \"finishes\": %d, "
                "\"last_end\": {\"end\": \"%s\", \"level\": %d, \"seconds\": %.2f, \"score\": %d}",
                c->currentScore, progress, c->isFinish ? "true" : "false", c->crashes, c->finishes,
                *e.how ? e.how : "none", e.level, e.seconds, e.score);
  return buffer;
}

}  // namespace sb
