#pragma once
// A recorded run: what it started from (seed, frame rate, stored preferences, launch options),
// every input event with the frame it was pushed before, and the game's state once per second of
// game time. Text, one record a line:
//   sugarblade-replay 1
//   seed 42
//   fps 35
//   option ads fill
//   pref Level 3            (integer preference)
//   preff Volume 0.5        (float preference)
//   input 120 down 1 Canvas/PlayingZone
//   hash 4 knife=1c0ffee0 score=12 progress=3e4ccccd level=3 objects=812 random=9a31c2e7
//   frames 2100
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Input.h"

namespace sb {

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
  uint64_t objects = 0;  // live objects
  uint32_t random = 0;   // a draw from a copy of the world's random source
  friend bool operator==(const ReplayState&, const ReplayState&) = default;
};

struct ReplayHash {
  int second = 0;
  ReplayState state;
};

struct ReplayEvent {
  uint64_t frame = 0;
  PointerPhase phase = PointerPhase::Down;
  int pointer = 0;
  std::string path;
};

struct ReplayLog {
  uint64_t seed = 0;
  int fps = 35;
  std::vector<std::pair<std::string, std::string>> options;  // launch options that change the run
  std::vector<std::pair<std::string, int>> intPrefs;
  std::vector<std::pair<std::string, float>> floatPrefs;
  std::vector<ReplayEvent> events;  // in frame order
  std::vector<ReplayHash> hashes;   // one per second
  uint64_t frames = 0;              // frames the run lasted

  std::string Option(std::string_view name, std::string fallback = {}) const;
};

std::string FormatReplay(const ReplayLog& log);
ReplayLog ParseReplay(std::string_view text, const std::string& fileForMessages);
ReplayLog LoadReplay(const std::string& path);
// The one-line form of a hash, as the file holds it.
std::string FormatState(const ReplayState& s);
// "score 120 (recorded 118), live objects 812 (recorded 811)": what differs between two states.
std::string DescribeDifference(const ReplayState& now, const ReplayState& recorded);

}  // namespace sb
