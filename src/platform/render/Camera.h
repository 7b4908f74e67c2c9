#pragma once
// A perspective camera looking along its transform's +z with +y up (left-handed); the projection
// turns that into OpenGL's clip space. The first live camera draws the frame.
//
//   { "type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//     "backgroundColor": "#1f2a44" }
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sb {

class Camera : public Component {
  SB_COMPONENT(Camera)

 public:
  static void Reflect(ClassBuilder<Camera>& b);
  // The first live camera of the world, or null.
  static Camera* main(World& world);

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  // World to camera space (camera at the origin looking along +z).
  Mat4 viewMatrix() const;
  // Camera space to OpenGL clip space for a width / height ratio.
  Mat4 projectionMatrix(float aspect) const;
  // x and y from 0 (left, bottom) to 1 (right, top) of the view; z the distance along the view.
  Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sb
