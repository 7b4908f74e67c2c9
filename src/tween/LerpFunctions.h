#pragma once
// The tween starters: each copies its arguments into a new task and returns it; the caller hands
// it to Component::StartTask, which runs its first step at once and one step per frame after that,
// and may keep the handle to stop it. Targets are held by reference; a target that goes away ends
// its task quietly at the next step. Parameter names are the library's own.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tween/AlphaTween.h"

namespace sb {

class LerpFunctions {
 public:
  LerpFunctions() = delete;

  // Waits `time` seconds, then switches `g` off or on.
  static std::unique_ptr<Task> Deactivate(Ref<GameObject> g, float time);
  static std::unique_ptr<Task> Activate(Ref<GameObject> g, float time);

  // Ratio law on positions, scale and rotation: ends within `accuracy` of the target.
  static std::unique_ptr<Task> lerpByTime(Ref<GameObject> objectToMove, Vec3 targetPos, float time, float accuracy);
  static std::unique_ptr<Task> lerpByTimeNotLocal(Ref<GameObject> objectToMove, Vec3 targetPos, float time,
                                                  float accuracy);
  static std::unique_ptr<Task> moveXByTime(Ref<GameObject> objectToMove, float targetX, float time, float accuracy);
  static std::unique_ptr<Task> scaleByTime(Ref<GameObject> objectToScale, Vec3 targetScale, float time, float accuracy);
  // Euler angles in degrees, each interpolated on its own; also ends at a ratio of 0.999.
  static std::unique_ptr<Task> rotateByTime(Ref<GameObject> objectToRotate, Vec3 targetRotate, float time,
                                            float accuracy);

  // Follows the game clock; ends when the clock runs out, without a final write.
  static std::unique_ptr<Task> smoothMoveByTime(Ref<GameObject> objectToMove, Vec3 end_pos, float time);
  // Eased slide (smoothstep twice) that always runs its whole `time` and ends on `to`.
  static std::unique_ptr<Task> Move_Routine(Ref<GameObject> transform, Vec3 to, float time);
  static std::unique_ptr<Task> Move_RoutineNotLocal(Ref<GameObject> transform, Vec3 to, float time);
  // Covers the fraction `speed` of the remaining way each frame.
  static std::unique_ptr<Task> smoothMove(Ref<GameObject> objectToMove, Vec3 targetPos, float speed, float accuracy);

  static std::unique_ptr<Task> smoothAudioFloat(Ref<AudioSource> start, float end, float time);
  // Drives only its own copy of `start`.
  static std::unique_ptr<Task> smoothFloat(float start, float end, float time);

  static std::unique_ptr<Task> smoothFillAmount(Ref<UiImage> img, float am, float time);
  static std::unique_ptr<Task> alphaToZero(Ref<UiImage> s, float time);
  static std::unique_ptr<Task> alphaToOne(Ref<UiImage> s, float time);
  // `from` is accepted and ignored: the fade starts from the image's current alpha.
  static std::unique_ptr<Task> fromAlphaToAlpha(Ref<UiImage> s, float from, float to, float time);
  // Towards `limit`. A limit the single-precision lerp ends just above (0.1 ends at 0.100000024) never
  // meets the end test: the task then keeps writing that value until it is stopped.
  static std::unique_ptr<Task> alphaToZeroRaw(Ref<RawImage> s, float time, float limit);
  static std::unique_ptr<Task> alphaToOneRaw(Ref<RawImage> s, float time);
  static std::unique_ptr<Task> alphaToZeroText(Ref<Text> s, float time);
  // A whole subtree's alpha (its CanvasGroup) towards `to`: the reduced-motion stand-in for a slide.
  static std::unique_ptr<Task> fadeGroup(Ref<CanvasGroup> group, float to, float time);
  static std::unique_ptr<Task> alphaToOneText(Ref<Text> s, float time);
  // Any component with a colour (render has no sprite renderer yet).
  template <ColorTarget Sprite>
  static std::unique_ptr<Task> alphaToZeroSprite(Ref<Sprite> s, float time) {
    return std::make_unique<AlphaTween<Sprite>>(s, 0.f, AlphaEnd::AtOrBelow, Checked(time, "alphaToZeroSprite"));
  }
  // Counts the Text on `t` from `from` to `to`; `speed` is accepted and ignored.
  static std::unique_ptr<Task> smoothNumberChange(Ref<GameObject> t, int from, int to, int speed);

 private:
  // Every law divides by `time`: a duration that is not positive is a caller's mistake.
  static float Checked(float time, const char* starter);
};

}  // namespace sb
