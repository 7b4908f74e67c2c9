#pragma once
// The ratio law shared by most tweens: at the first step take the start value, then on every step
// test the end rule against the live property, and only if it fails advance
// ratio += frameTime / time and write lerp(start, target, ratio).
//
// Derived supplies Resolve() (the target, or nullptr once it is gone), ReadStart(target),
// Reached(target, ratio) and Write(target, ratio).
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace sb {

template <class Derived, class Target>
class RatioTween : public Task {
 public:
  TaskStep Step(World& world) final {
    Derived& self = static_cast<Derived&>(*this);
    Target* target = self.Resolve();
    if (!target) return TaskStep::Done();
    if (fresh_) Begin(self, *target);
    if (self.Reached(*target, ratio_)) return TaskStep::Done();
    ratio_ += world.frameTime() * multiplier_;
    self.Write(*target, ratio_);
    return TaskStep::Next();
  }

 protected:
  explicit RatioTween(float time) : time_(time) {}

 private:
  void Begin(Derived& self, Target& target) {
    fresh_ = false;
    ratio_ = 0.f;
    multiplier_ = 1.f / time_;
    self.ReadStart(target);
  }

  float time_;
  bool fresh_ = true;
  float ratio_ = 0.f;
  float multiplier_ = 0.f;
};

}  // namespace sb
