/*
 * Feeds a log back into a world through one forward-only cursor, which needs the events in frame
 * order, and looks up each checked second among the recorded hashes.
 */
#include "app/ReplayPlayer.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sb {

ReplayPlayer::ReplayPlayer(ReplayLog log, World& world) : log_(std::move(log)), world_(world) {
  if (log_.screen) Input::Of(world_).SetScreenSize(*log_.screen);
}

void ReplayPlayer::BeforeFrame() {
  Input& input = Input::Of(world_);
  uint64_t frame = world_.frameCount();  // the number, counted from 0, of the frame about to run
  // With <=, events of a frame that was passed over still go in, late but in order.
  for (; nextEvent_ < log_.events.size() && log_.events[nextEvent_].frame <= frame; ++nextEvent_) {
    const ReplayEvent& e = log_.events[nextEvent_];
    if (e.resize)
      input.SetScreenSize(*e.resize);
    else
      input.Push(e.input);
  }
}

bool ReplayPlayer::Check(const ReplayHash& now) {
  // Once a mismatch is stored, later calls fail without comparing, so checked_ stops at the
  // differing second.
  if (difference_) return false;
  auto recorded =
      std::find_if(log_.hashes.begin(), log_.hashes.end(), [&](const ReplayHash& h) { return h.second == now.second; });
  if (recorded == log_.hashes.end()) return true;  // the recording ended inside this second
  ++checked_;
  if (recorded->state == now.state) return true;
  difference_ = "second " + std::to_string(now.second) + " differs: " + DescribeDifference(now.state, recorded->state);
  return false;
}

}  // namespace sb
