/*
 * Supplies the view and projection matrices of a camera and keeps it listed in its world's
 * RenderScene while it is enabled. The main camera is simply the front of that list.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderScene.h"

namespace sb {

void Camera::Reflect(ClassBuilder<Camera>& b) {
  b.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(World& world) {
  auto* scene = world.Get<RenderScene>();
  return scene && !scene->cameras.items.empty() ? scene->cameras.items.front() : nullptr;
}

Mat4 Camera::viewMatrix() const {
  // Position and rotation only: a scaled camera object does not stretch the view.
  Mat4 pose = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

// LH_NO means left-handed with clip depth from -1 to 1, OpenGL's default range.
Mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
  Vec4 view = viewMatrix() * Vec4(world, 1.f);
  Vec4 clip = projectionMatrix(aspect) * view;
  // The perspective divide gives -1 to 1, which the next line maps to 0 to 1: an ndc x of 0
  // becomes 0.5. The returned z is negative for points behind the camera.
  Vec2 ndc = Vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

void Camera::OnEnable() { RenderScene::Of(world()).cameras.Add(*this); }
void Camera::OnDisable() { RenderScene::Of(world()).cameras.Remove(*this); }

}  // namespace sb
