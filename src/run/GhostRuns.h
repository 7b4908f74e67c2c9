#pragma once
// The ghost of the best run: with the "Ghost" switch on, a faint knife beside the player's moves as
// their best run of the level moved then, through the same course. The run records the knife's
// track of every level played with the ghost on and offers it at the level's end; whoever keeps
// the records (the app, in the data folder) keeps the best one per course and hands it back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

// A sample of the knife every kGhostSampleSeconds of playing time (game time while the level runs,
// pauses left out), so a run played slower or paused still lines up with the course.
inline constexpr float kGhostSampleSeconds = 0.1f;
// Ten minutes of play; a longer run keeps its first ten minutes.
inline constexpr std::size_t kMaxGhostSamples = 6000;

struct KnifeSample {
  float y = 0;      // the knife's height
  float blade = 0;  // the blade holder's depth: 0 raised, 1 lowered
  friend bool operator==(const KnifeSample&, const KnifeSample&) = default;
};

struct GhostRun {
  uint64_t seed = 0;   // the course was built from it
  int multiplier = 0;  // the win streak the level's settings were computed at
  int score = 0;       // points cut in that level
  std::vector<KnifeSample> track;
};

// The best runs by course: "level-3", or "daily-2027-01-02" for a day's daily course. A world
// service; without it nothing is kept and no ghost is drawn.
class GhostRuns {
 public:
  virtual ~GhostRuns() = default;
  // The best run kept for `course`, or null.
  virtual const GhostRun* Best(const std::string& course) = 0;
  // A run of `course` has ended: it is kept when it scored more than the best (or there is none).
  virtual void Offer(const std::string& course, GhostRun run) = 0;
};

}  // namespace sb
