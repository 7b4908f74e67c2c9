#pragma once
// A recorded run: what it started from (seed, frame rate, stored preferences, launch options, the
// framebuffer size), every input event with the frame it was routed in, and the game's state once
// per second of game time. Text, one record a line:
//   sugarblade-replay 1
//   seed 42
//   fps 35
//   course 1                (the course version it was recorded with; older recordings hold none: 1)
//   option ads fill
//   option today 2027-01-02 (the day the run took for today: the daily course it plays)
//   option daily 1          (launched with --daily: the play area starts the daily course)
//   pref Level 3            (integer preference)
//   preff Volume 0.5        (float preference)
//   screen 540 960          (the framebuffer size pixels refer to, set before the first frame)
//   input 120 down 1 Canvas/PlayingZone      (a pointer pressing an object, by its path)
//   input 121 up 1 px 270.5 480.25           (a pointer at a framebuffer pixel, origin bottom left)
//   key 130 space down      (space, gamepad or back; down or up)
//   focus 200 lost          (lost or gained)
//   resize 230 720 1280     (the framebuffer's new size, from that frame on)
//   hash 4 knife=1c0ffee0 score=12 progress=3e4ccccd level=3 objects=812 random=9a31c2e7
//   frames 2100
// Frames count from 0: an event of frame 120 is routed in the frame that starts after 120 whole
// frames have run. Pixels are written with enough digits to read back to the same float.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Input.h"

namespace sb {

// The course version: raised whenever a change to the game moves the state hashes of a seeded run on
// purpose (README, "Accepting new hashes"). A replay of another version is refused, naming the one
// it needs.
constexpr int kCourseVersion = 2;  // 2: the live objects counted leave the UI canvases out

// A replay file that cannot be used: "<file>:<line>: expected <what>, got <text>".
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a second's hash is made of, kept apart so a difference can be named.
struct ReplayState {
  uint32_t knife = 0;  // the knife's position and rotation; 0 with no knife
  int score = 0;
  uint32_t progress = 0;  // the bits of the course length climbed so far
  int level = 0;
  uint64_t objects = 0;  // live objects outside the UI canvases
  uint32_t random = 0;   // a draw from a copy of the world's random source
  friend bool operator==(const ReplayState&, const ReplayState&) = default;
};

struct ReplayHash {
  int second = 0;
  ReplayState state;
};

// An input event as the Input routed it, or a change of the framebuffer size later pixels refer to.
struct ReplayEvent {
  uint64_t frame = 0;
  InputEvent input;
  std::optional<PixelSize> resize;  // set: a new framebuffer size, not an input
};

struct ReplayLog {
  uint64_t seed = 0;
  int fps = 35;
  int course = 1;                                            // the course version it was recorded with
  std::vector<std::pair<std::string, std::string>> options;  // launch options that change the run
  std::vector<std::pair<std::string, int>> intPrefs;
  std::vector<std::pair<std::string, float>> floatPrefs;
  std::optional<PixelSize> screen;  // the framebuffer at the start (older recordings hold none)
  std::vector<ReplayEvent> events;  // in frame order
  std::vector<ReplayHash> hashes;   // one per second
  uint64_t frames = 0;              // frames the run lasted

  std::string Option(std::string_view name, std::string fallback = {}) const;
};

std::string FormatReplay(const ReplayLog& log);
ReplayLog ParseReplay(std::string_view text, const std::string& fileForMessages);
ReplayLog LoadReplay(const std::string& path);
// Empty when this build plays the replay's course version; otherwise "<file>: recorded with course
// version 1, this build plays version 2: replay it with a build of version 1".
std::string CourseVersionMismatch(const ReplayLog& log, const std::string& fileForMessages);
// The one-line form of a hash, as the file holds it.
std::string FormatState(const ReplayState& s);
// "score 120 (recorded 118), live objects 812 (recorded 811)": what differs between two states.
std::string DescribeDifference(const ReplayState& now, const ReplayState& recorded);

}  // namespace sb
