#pragma once
// Scripted input for headless runs (--input FILE): one event a line,
//   <time seconds> <down|up|click> <target>
// where the target is an object path ("Canvas/PlayingZone") or a framebuffer pixel "x,y" (origin
// bottom left, y up). "#" starts a comment; blank lines are skipped; times never go back.
//   0.5  click Canvas/StartButton
//   1.0  down  Canvas/PlayingZone
//   1.25 up    Canvas/PlayingZone
//   2    click 270,480
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

// A script that cannot be used: "<file>:<line>: expected <what>, got <text>".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptedEvent {
  enum class Action { Down, Up, Click };
  double time = 0;
  Action action = Action::Click;
  std::string path;  // empty: the event is at `pixel`
  Vec2 pixel{0.f};
  int line = 0;
};

struct InputScript {
  std::string file;
  std::vector<ScriptedEvent> events;  // in time order
};

InputScript ParseInputScript(std::string_view text, const std::string& fileForMessages);
// Reads and parses a file; an unreadable file is an InputScriptError too.
InputScript LoadInputScript(const std::string& path);

}  // namespace sb
