#include "run/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "course/ChocoPlatformManager.h"
#include "course/ChocoPoolManager.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "state/Motion.h"
#include "tween/LerpFunctions.h"

namespace sb {
namespace {

// The rotation that points +z (the view) from `from` to `to`, keeping world up as up.
Quat LookRotation(Vec3 from, Vec3 to, Quat fallback) {
  Vec3 forward = to - from;
  if (glm::length(forward) < 1e-6f) return fallback;
  forward = glm::normalize(forward);
  Vec3 right = glm::cross(Vec3(0, 1, 0), forward);
  if (glm::length(right) < 1e-6f) right = fallback * Vec3(1, 0, 0);  // looking straight up or down
  right = glm::normalize(right);
  Vec3 up = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

// Normalised linear interpolation along the shorter way round.
Quat Nlerp(Quat a, Quat b, float t) {
  if (glm::dot(a, b) < 0.f) b = -b;
  Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

}  // namespace

void CameraScript::Reflect(ClassBuilder<CameraScript>& c) {
  c.Field("offsetPosition", &CameraScript::offsetPosition).Field("shakeAmount", &CameraScript::shakeAmount);
  c.Method("StopGame", &CameraScript::StopGame)
      .Method("StartToRotateAndShowGame", &CameraScript::StartToRotateAndShowGame)
      .Method("GoToTheSky", &CameraScript::GoToTheSky);
  // After the knife has climbed, so the camera follows where the knife is now.
  c.Order(100);
}

void CameraScript::Start() {
  OriginalRot = transform().rotation();
  normalRotation = transform().eulerAngles();
}

void CameraScript::FixedUpdate() {
  float dt = world().deltaTime();
  Follow();
  Shake(dt);
  SmoothLook(dt);
}

void CameraScript::Follow() {
  // A target destroyed without StopGame leaves the camera where it is.
  if (inGame && target) transform().SetPosition(target->transform().position() + offsetPosition);
}

void CameraScript::Shake(float dt) {
  if (!isShake) return;
  if (shakeDuration > 0) {
    transform().SetPosition(originalPos + world().random().InsideUnitSphere() * shakeAmount);
    shakeDuration -= dt;
    return;
  }
  shakeDuration = 0;
  isShake = false;
  transform().SetPosition(originalPos);
}

void CameraScript::SmoothLook(float dt) {
  if (!isSmoothLook) return;
  Quat q = Nlerp(transform().rotation(), NewRot, std::min(dt * 5.f, 1.f));
  transform().SetRotation(q);
  // Compared as angles, so a turn across the 0/360 seam may never end; StartGame stops it.
  if (Distance(EulerFromQuat(q), EulerFromQuat(NewRot)) < 0.1f) isSmoothLook = false;
}

void CameraScript::StartGame(Ref<GameObject> pt, bool swing) {
  world().PrepareCallback(*this);  // the resting rotation is read at the first frame
  if (swing) {
    transform().SetEulerAngles(normalRotation + Vec3(0, 45, 0));
    StartTask(LerpFunctions::rotateByTime(gameObject().ref(), normalRotation, 0.3f, 0.05f));
  } else {
    transform().SetEulerAngles(normalRotation);
  }
  target = pt;
  inGame = true;
  isSmoothLook = false;
  StopFlyUp();
}

void CameraScript::StopGame() {
  target = nullptr;
  inGame = false;
  StopFlyUp();
}

void CameraScript::GetReadyForGame(Ref<GameObject> pt) {
  transform().SetRotation(OriginalRot);
  isSmoothLook = false;
  target = pt;
}

void CameraScript::Shaking(float dur, float am) {
  // Reduced motion: a short, small nudge in place of the shake.
  if (ReducedMotion(world())) {
    dur = std::min(dur, 0.1f);
    am *= 0.25f;
  }
  isShake = true;
  shakeDuration = dur;
  shakeAmount = am;
  originalPos = transform().position();
}

void CameraScript::StartToRotateAndShowGame() {}

void CameraScript::StartSmoothLookAt(Ref<GameObject> lookTarget) {
  OriginalRot = transform().rotation();
  NewRot =
      lookTarget ? LookRotation(transform().position(), lookTarget->transform().position(), OriginalRot) : OriginalRot;
  transform().SetRotation(OriginalRot);
  isSmoothLook = true;
  StopFlyUp();
}

void CameraScript::GoToTheSky() {
  StopGame();
  // The next course starts from clean pools.
  WafflePoolManager::EraseEverything();
  TablePoolManager::EraseEverything();
  if (SlicesPoolManager::Instance()) SlicesPoolManager::EraseEverything();
  ChocoPoolManager::EraseEverything();
  ChocoPlatformManager::EraseEverything();
  Vec3 p = transform().position();
  toTheSkyCor = StartTask(LerpFunctions::Move_RoutineNotLocal(gameObject().ref(), p + Vec3(0, 15, -10), 0.4f));
}

// Stops a running fly-up; the handle itself is kept.
void CameraScript::StopFlyUp() { world().StopTask(toTheSkyCor); }

}  // namespace sb
