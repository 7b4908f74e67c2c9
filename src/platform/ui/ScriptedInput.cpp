/*
 * Turns script events that have come due into pointer pushes, then has the Input deliver them
 * within the same call. next_ only moves forward, so each event is queued once. The loop stops at
 * the first event still in the future, so script_.events must be in time order.
 */
#include "platform/ui/ScriptedInput.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sb {

void ScriptedInput::DeliverEvents(World& world) {
  bool any = false;
  // The clock adds up single-precision frame times (5 x 0.02f = 0.099999998): a microsecond of
  // slack lets "0.1" mean the frame that shows 0.1.
  while (next_ < script_.events.size() && script_.events[next_].time <= world.timeAsDouble() + 1e-6) {
    Queue(script_.events[next_++]);
    any = true;
  }
  if (any) input_.DeliverEvents(world);
}

void ScriptedInput::Queue(const ScriptedEvent& e) {
  log::Debug("input: {}:{} at {:.3f} s", script_.file, e.line, e.time);
  // A click passes both tests, and its down has to be queued before its up.
  if (e.action != ScriptedEvent::Action::Up) Push(PointerPhase::Down, e);
  if (e.action != ScriptedEvent::Action::Down) Push(PointerPhase::Up, e);
}

void ScriptedInput::Push(PointerPhase phase, const ScriptedEvent& e) {
  if (e.path.empty()) return input_.PushPointer(phase, kPixelPointer, e.pixel);
  input_.PushPointer(phase, PointerFor(e.path), e.path);
}

int ScriptedInput::PointerFor(const std::string& path) {
  auto it = std::find(paths_.begin(), paths_.end(), path);
  if (it == paths_.end()) it = paths_.insert(paths_.end(), path);
  // The first path gets -100, the second -101. Paths are never removed, so an object's up carries
  // the same id as its down.
  return -100 - int(it - paths_.begin());
}

}  // namespace sb
