#pragma once
// The camera rig: follows the knife rigidly, shakes at a crash, turns smoothly towards the finish
// reward, and flies up and away (emptying the course's pools) when a run is left for the menu.
// Follow, shake and look are three independent activities, each with its own flag.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class CameraScript : public Component {
  SB_COMPONENT(CameraScript)
 public:
  static void Reflect(ClassBuilder<CameraScript>& c);

  bool inGame = false;
  Ref<GameObject> target;
  Vec3 offsetPosition{0.f};  // authored: the camera's place relative to the followed knife
  float shakeDuration = 0;
  float shakeAmount = 0.03f;
  Vec3 originalPos{0.f};
  bool isShake = false;
  bool isSmoothLook = false;
  Quat OriginalRot{1.f, 0.f, 0.f, 0.f};
  Quat NewRot{1.f, 0.f, 0.f, 0.f};
  TaskHandle toTheSkyCor;
  Vec3 normalRotation{0.f};

  void Start() override;
  // Follow, then shake, then look: a later block overrides what an earlier one set.
  void FixedUpdate() override;

  // Follows `pt` (a fresh knife) after a quick 45° swing back to the resting rotation (at once,
  // without the swing, when `swing` is false).
  void StartGame(Ref<GameObject> pt, bool swing = true);
  void StopGame();
  // Resting rotation and a target, without starting to follow.
  void GetReadyForGame(Ref<GameObject> pt);
  void Shaking(float dur, float am);
  void StartToRotateAndShowGame();
  void StartSmoothLookAt(Ref<GameObject> lookTarget);
  void GoToTheSky();

 private:
  void Follow();
  void Shake(float dt);
  void SmoothLook(float dt);
  void StopFlyUp();
};

}  // namespace sb
