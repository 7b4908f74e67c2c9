#pragma once
// Where ads come from: the backend behind the ads SDK. It answers initialisation and load calls by
// raising events, from any thread and at any later time; the SDK hands them to the game on the
// main thread. Backends: LocalAdNetwork (house ads on the desktop), RecordingAdNetwork (tests).
#include <cstdint>
#include <string>

#include "platform/sdk/AdEventQueue.h"
#include "platform/sdk/AdTypes.h"

namespace sb {

struct LoadCall {
  AdId ad = 0;
  uint64_t request = 0;  // unique per load; the answer carries it back
  AdFormat format = AdFormat::Banner;
  std::string unitId;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Answer: one Initialized event.
  virtual void Initialize() = 0;
  // Answer: one Loaded or FailedToLoad event carrying call.ad and call.request.
  virtual void Load(const LoadCall& call) = 0;
  // A network that answers every load exactly this long after it, in game time, so that headless
  // runs repeat; 0 for one whose answers count whenever they arrive.
  virtual double lockstepLatency() const { return 0; }

  // The SDK connects its queue before making any other call.
  void Attach(AdEventQueue& queue) { queue_ = &queue; }

 protected:
  // Safe from any thread once attached.
  void Raise(AdEvent event) { queue_->Push(std::move(event)); }

 private:
  AdEventQueue* queue_ = nullptr;
};

}  // namespace sb
