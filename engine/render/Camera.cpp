/*
 * Registers cameras with the world's render scene while attached, and turns their transform and
 * lens settings into matrices. Points pass through the view matrix, the projection and the divide
 * by w to become viewport fractions. The screen version scales those by the viewport rectangle and
 * the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Camera::onAttached() {
    world().render().add(this);
}
void Camera::onDetached() {
    world().render().remove(this);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale on the camera's object must not squash the view.
    Mat4 placement = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        // An orthographicSize of 5 at aspect 1.6 gives a box 16 wide and 10 high.
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * DEG2RAD, aspect, nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world, float aspect) const {
    Vec4 view = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix(aspect) * view;
    // In perspective w is the depth in front, so a point level with the camera would divide by
    // zero.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

float Camera::windowDepth(float distance, float aspect) const {
    Vec4 clip = projectionMatrix(aspect) * Vec4(0, 0, distance, 1);
    return std::clamp((clip.z / clip.w + 1) * 0.5f, 0.0f, 1.0f);
}

float Camera::aspectOn(int screenWidth, int screenHeight) const {
    float w = float(screenWidth) * viewport.width, h = float(screenHeight) * viewport.height;
    // A viewport with no height reads as square instead of dividing by zero.
    return h > 0 ? w / h : 1;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    Vec3 v = worldToViewportPoint(world, aspectOn(screenWidth, screenHeight));
    float sw = float(screenWidth), sh = float(screenHeight);
    return {(viewport.x + v.x * viewport.width) * sw, (viewport.y + v.y * viewport.height) * sh,
            v.z};
}

}  // namespace engine
