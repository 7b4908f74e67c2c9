#pragma once
// The run's figures for a headless run's report: score, progress, the finish bag and how the
// levels ended, as JSON members to append to the app's stats line.
#include <string>

namespace sb {

class World;

// ", \"score\": ..., ..." or "" when the world has no run controller.
std::string RunStatsJson(World& world);

}  // namespace sb
