#pragma once
// Plays an input script into the world's Input: each event reaches its handlers in the first frame
// whose clock has reached its time (a click is a down and an up in that frame). Object targets
// press the object itself; pixel targets hit what lies there. Each object path is its own pointer,
// and all pixel events share one.
#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "platform/ui/InputScript.h"

namespace sb {

class ScriptedInput final : public WorldSystem {
 public:
  static constexpr int kPixelPointer = -3;

  ScriptedInput(InputScript script, Input& input) : script_(std::move(script)), input_(input) {}

  // Phase 3: queues the events that have come due and has the Input route them at once, so the
  // order in which the two systems were added does not matter.
  void DeliverEvents(World& world) override;
  bool finished() const { return next_ >= script_.events.size(); }

 private:
  void Queue(const ScriptedEvent& e);
  void Push(PointerPhase phase, const ScriptedEvent& e);
  int PointerFor(const std::string& path);

  InputScript script_;
  Input& input_;
  std::size_t next_ = 0;
  std::vector<std::string> paths_;  // pointer ids by path: -100 - index
};

}  // namespace sb
