#pragma once
// The ghost: a faint, translucent copy of the knife model that moves as the best run of the level
// moved, beside the player's knife, and the recorder of the run under way. It is drawing only: no
// collider, no body, no script of the knife, no draw from the world's random source, and it is
// left out of the objects a run's state hash counts (app/ReplayRecorder), so a run with the ghost
// plays exactly as one without.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "run/GhostRuns.h"

namespace sb {

class GhostScript : public Component {
  SB_COMPONENT(GhostScript)
 public:
  static void Reflect(ClassBuilder<GhostScript>& c);

  // Sideways from the knife, so both show: the knife climbs at the level's speed, as its best
  // run's did, and the two would overlap.
  static constexpr float kBesideX = 2.2f;

  // A top-level "Ghost" in the knife's `model` (the parts of the knife template's holder child of
  // that index, drawn in the "run.ghost" material), following `best` (empty: it only records).
  static GhostScript& Create(World& world, const GameObject& knifeTemplate, int model, std::vector<KnifeSample> best);

  Ref<GameObject> knife;   // the run's knife, whose track is recorded
  Ref<GameObject> holder;  // the ghost's blade holder
  std::vector<KnifeSample> best;
  std::vector<KnifeSample> track;  // the run under way
  float clock = 0;                 // playing time since the level started
  bool playing = true;             // false while paused and once the level has ended
  bool ended = false;

  void Update() override;
  // The level ended: the recording stops, the ghost goes on to the end of its own track.
  void EndRun();

 private:
  void Record();
  void Pose();
};

}  // namespace sb
