#include "tween/LerpFunctions.h"

#include <stdexcept>
#include <string>

#include "tween/ActivationTween.h"
#include "tween/ApproachTween.h"
#include "tween/ClockMoveTween.h"
#include "tween/EasedMoveTween.h"
#include "tween/FillAmountTween.h"
#include "tween/FloatTween.h"
#include "tween/GroupAlphaTween.h"
#include "tween/LocalXTween.h"
#include "tween/NumberTextTween.h"
#include "tween/PositionTween.h"
#include "tween/RotationTween.h"
#include "tween/ScaleTween.h"
#include "tween/VolumeTween.h"

namespace sb {

// The starter's name goes into the exception text, so it has to match the function that calls. A
// zero passed to lerpByTime reads "LerpFunctions::lerpByTime: time must be greater than zero, got
// 0.000000".
float LerpFunctions::Checked(float time, const char* starter) {
  // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, while a plain
  // time <= 0 test would let it through.
  if (!(time > 0.f))
    throw std::invalid_argument(std::string("LerpFunctions::") + starter + ": time must be greater than zero, got " +
                                std::to_string(time));
  // Returned unchanged, which lets the check sit inline as a constructor argument.
  return time;
}

std::unique_ptr<Task> LerpFunctions::Deactivate(Ref<GameObject> g, float time) {
  return std::make_unique<ActivationTween>(g, false, Checked(time, "Deactivate"));
}

std::unique_ptr<Task> LerpFunctions::Activate(Ref<GameObject> g, float time) {
  return std::make_unique<ActivationTween>(g, true, Checked(time, "Activate"));
}

// The accuracy must not be negative: no distance is below zero, so the task would never end by
// itself. Zero demands an exact hit.
std::unique_ptr<Task> LerpFunctions::lerpByTime(Ref<GameObject> objectToMove, Vec3 targetPos, float time,
                                                float accuracy) {
  return std::make_unique<PositionTween>(TweenSpace::Local, objectToMove, targetPos, Checked(time, "lerpByTime"),
                                         accuracy);
}

std::unique_ptr<Task> LerpFunctions::lerpByTimeNotLocal(Ref<GameObject> objectToMove, Vec3 targetPos, float time,
                                                        float accuracy) {
  // World space is used for the start, the end test and the writes alike, so targetPos is not
  // relative to a parent.
  return std::make_unique<PositionTween>(TweenSpace::World, objectToMove, targetPos,
                                         Checked(time, "lerpByTimeNotLocal"), accuracy);
}

std::unique_ptr<Task> LerpFunctions::moveXByTime(Ref<GameObject> objectToMove, float targetX, float time,
                                                 float accuracy) {
  // Here accuracy bounds the gap in x only; y and z play no part in the end test.
  return std::make_unique<LocalXTween>(objectToMove, targetX, Checked(time, "moveXByTime"), accuracy);
}

std::unique_ptr<Task> LerpFunctions::scaleByTime(Ref<GameObject> objectToScale, Vec3 targetScale, float time,
                                                 float accuracy) {
  return std::make_unique<ScaleTween>(objectToScale, targetScale, Checked(time, "scaleByTime"), accuracy);
}

std::unique_ptr<Task> LerpFunctions::rotateByTime(Ref<GameObject> objectToRotate, Vec3 targetRotate, float time,
                                                  float accuracy) {
  return std::make_unique<RotationTween>(objectToRotate, targetRotate, Checked(time, "rotateByTime"), accuracy);
}

std::unique_ptr<Task> LerpFunctions::smoothMoveByTime(Ref<GameObject> objectToMove, Vec3 end_pos, float time) {
  return std::make_unique<ClockMoveTween>(objectToMove, end_pos, Checked(time, "smoothMoveByTime"));
}

std::unique_ptr<Task> LerpFunctions::Move_Routine(Ref<GameObject> transform, Vec3 to, float time) {
  return std::make_unique<EasedMoveTween>(TweenSpace::Local, transform, to, Checked(time, "Move_Routine"));
}

std::unique_ptr<Task> LerpFunctions::Move_RoutineNotLocal(Ref<GameObject> transform, Vec3 to, float time) {
  return std::make_unique<EasedMoveTween>(TweenSpace::World, transform, to, Checked(time, "Move_RoutineNotLocal"));
}

// There is no duration to check. As speed is a share per frame and not per second, the pace
// follows the frame rate: with 0.1 and 10 units to go, 9 are left after one frame and 8.1 after
// two.
std::unique_ptr<Task> LerpFunctions::smoothMove(Ref<GameObject> objectToMove, Vec3 targetPos, float speed,
                                                float accuracy) {
  return std::make_unique<ApproachTween>(objectToMove, targetPos, speed, accuracy);
}

std::unique_ptr<Task> LerpFunctions::smoothAudioFloat(Ref<AudioSource> start, float end, float time) {
  // The volume ends within 0.01 of end and is not snapped to it, so a fade to 0 may stop at 0.008.
  return std::make_unique<VolumeTween<AudioSource>>(start, end, Checked(time, "smoothAudioFloat"));
}

std::unique_ptr<Task> LerpFunctions::smoothFloat(float start, float end, float time) {
  // A start within 0.01 of end finishes at the first step without a write.
  return std::make_unique<FloatTween>(start, end, Checked(time, "smoothFloat"));
}

std::unique_ptr<Task> LerpFunctions::smoothFillAmount(Ref<UiImage> img, float am, float time) {
  return std::make_unique<FillAmountTween<UiImage>>(img, am, Checked(time, "smoothFillAmount"));
}

std::unique_ptr<Task> LerpFunctions::alphaToZero(Ref<UiImage> s, float time) {
  // The end test is one-sided to suit the direction: a fade down ends at or below its target, a
  // fade up at or above it.
  return std::make_unique<AlphaTween<UiImage>>(s, 0.f, AlphaEnd::AtOrBelow, Checked(time, "alphaToZero"));
}

std::unique_ptr<Task> LerpFunctions::alphaToOne(Ref<UiImage> s, float time) {
  return std::make_unique<AlphaTween<UiImage>>(s, 1.f, AlphaEnd::AtOrAbove, Checked(time, "alphaToOne"));
}

std::unique_ptr<Task> LerpFunctions::fromAlphaToAlpha(Ref<UiImage> s, float from, float to, float time) {
  // The target may lie above or below the current alpha, so neither one-sided test would fit both
  // cases.
  return std::make_unique<AlphaTween<UiImage>>(s, to, AlphaEnd::Near, Checked(time, "fromAlphaToAlpha"));
}

std::unique_ptr<Task> LerpFunctions::fadeGroup(Ref<CanvasGroup> group, float to, float time) {
  return std::make_unique<GroupAlphaTween>(group, to, Checked(time, "fadeGroup"));
}

std::unique_ptr<Task> LerpFunctions::alphaToZeroRaw(Ref<RawImage> s, float time, float limit) {
  // Time and limit change places between this signature and the constructor. Both are floats, so
  // the compiler would not notice a swap.
  return std::make_unique<AlphaTween<RawImage>>(s, limit, AlphaEnd::AtOrBelow, Checked(time, "alphaToZeroRaw"));
}

std::unique_ptr<Task> LerpFunctions::alphaToOneRaw(Ref<RawImage> s, float time) {
  return std::make_unique<AlphaTween<RawImage>>(s, 1.f, AlphaEnd::AtOrAbove, Checked(time, "alphaToOneRaw"));
}

std::unique_ptr<Task> LerpFunctions::alphaToZeroText(Ref<Text> s, float time) {
  return std::make_unique<AlphaTween<Text>>(s, 0.f, AlphaEnd::AtOrBelow, Checked(time, "alphaToZeroText"));
}

std::unique_ptr<Task> LerpFunctions::alphaToOneText(Ref<Text> s, float time) {
  return std::make_unique<AlphaTween<Text>>(s, 1.f, AlphaEnd::AtOrAbove, Checked(time, "alphaToOneText"));
}

std::unique_ptr<Task> LerpFunctions::smoothNumberChange(Ref<GameObject> t, int from, int to, int speed) {
  // From 0 to 100 the first steps are 100/10+1 = 11, then 89/10+1 = 9, showing 11 and 20. Unless
  // the ends are equal, an object without a Text makes the first step throw std::logic_error.
  return std::make_unique<NumberTextTween<Text>>(t, from, to);
}

}  // namespace sb
