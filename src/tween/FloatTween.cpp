/*
 * Ends the ratio law once the task's copy lies within a fixed 0.01 of the target.
 */
#include "tween/FloatTween.h"

#include <cmath>

namespace sb {

FloatTween::FloatTween(float start, float end, float time) : RatioTween(time), copy_(start), end_(end) {}

bool FloatTween::Reached(float& copy, float) const { return std::abs(end_ - copy) <= 0.01f; }

}  // namespace sb
