#pragma once
// fadeGroup: the ratio law on a canvas group's alpha, ending within 0.01 of `goal`.
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "tween/RatioTween.h"

namespace sb {

class GroupAlphaTween : public RatioTween<GroupAlphaTween, CanvasGroup> {
 public:
  GroupAlphaTween(Ref<CanvasGroup> group, float goal, float time)
      : RatioTween<GroupAlphaTween, CanvasGroup>(time), group_(group), goal_(goal) {}

 private:
  friend class RatioTween<GroupAlphaTween, CanvasGroup>;
  CanvasGroup* Resolve() const { return group_.get(); }
  void ReadStart(CanvasGroup& g) { start_ = g.alpha; }
  bool Reached(CanvasGroup& g, float) const { return std::abs(g.alpha - goal_) <= 0.01f; }
  void Write(CanvasGroup& g, float ratio) const { g.alpha = Lerp(start_, goal_, ratio); }

  Ref<CanvasGroup> group_;
  float goal_;
  float start_ = 0.f;
};

}  // namespace sb
