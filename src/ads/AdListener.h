#pragma once
// Whoever listens to the ad manager: it asks whether a level is under way (no full-screen ad may
// cover one) and reports how a rewarded ad ended. The screens implement it and register under
// Key(), so the ad manager never names a screen.
#include <string>

namespace sb {

class Component;
class ClassInfo;

class AdListener {
 public:
  // The listener of the current world, or null when none is registered.
  static AdListener* Current();
  // The key a listener registers its component under (World::RegisterInstance).
  static const ClassInfo& Key();

  // True while a level runs, is paused or is ending.
  virtual bool LevelUnderWay() const = 0;
  // The rewarded ad shown for `key` was watched to its reward.
  virtual void RewardSucceeded(const std::string& key) = 0;
  // It failed to show or was closed before its reward.
  virtual void RewardGotError() = 0;

 protected:
  AdListener() = default;
  AdListener(const AdListener&) = default;
  AdListener& operator=(const AdListener&) = default;
  ~AdListener() = default;
};

}  // namespace sb
