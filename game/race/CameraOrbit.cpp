/*
 * Places the camera behind its target each late update, at an eased distance and rotation. Init()
 * reads the starting state from the camera's own pose, and mouseSteps() then changes the wanted
 * distance, the rotation or the target itself. LateUpdate() limits and eases the distance
 * afterwards, so mouse input takes effect in the same frame.
 */
#include "game/race/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace bendway {

using engine::Key;
using engine::Vec3;

namespace {

constexpr int MIDDLE_BUTTON = 2;
const Vec3 FORWARD{0, 0, 1}, RIGHT{1, 0, 0}, UP{0, 1, 0};

// Degrees between two directions; 0 when either has no length.
float angleBetween(const Vec3& a, const Vec3& b) {
    float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN; hence the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * engine::RAD2DEG;
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void CameraOrbit::OnEnable() {
    Init();
}

void CameraOrbit::Start() {
    Init();
}

void CameraOrbit::Init() {
    engine::Transform& cam = transform();
    if (!target) {
        engine::GameObject& made = world().createObject("Cam Target");
        made.transform().setPosition(cam.position() + cam.forward() * distance);
        target = &made;
    }
    // Measured from the scene, so with a target already set this replaces the editor's distance.
    distance = glm::length(cam.position() - target->transform().position());
    currentDistance = desiredDistance = distance;
    position = cam.position();
    rotation = currentRotation = desiredRotation = cam.rotation();
    xDeg = angleBetween(RIGHT, cam.right());
    yDeg = angleBetween(UP, cam.up());
}

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void CameraOrbit::LateUpdate() {
    engine::GameObject* t = target.get();
    // mouseSteps() uses the target without a check of its own and relies on this return.
    if (!t) return;
    float dt = world().time().deltaTime;
    if (!engine::isPhone(world().platform())) mouseSteps(dt);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    // Covers a share of the remaining gap: at 60 frames a second and damping 5, about 8 percent.
    // The clamp stops a frame longer than 0.2 s from overshooting.
    currentDistance += (desiredDistance - currentDistance) * clamp01(dt * zoomDampening);
    // The offset is subtracted along with the backward distance, so a positive y offset lowers the
    // camera.
    position = t->transform().position() - (rotation * FORWARD * currentDistance + targetOffset);
    transform().setPosition(position);
}

void CameraOrbit::mouseSteps(float dt) {
    const engine::Input& in = world().input();
    float m = in.getAxis("Mouse X"), n = in.getAxis("Mouse Y");
    bool middle = in.getMouseButton(MIDDLE_BUTTON);
    bool alt = in.getKey(Key::LeftAlt), control = in.getKey(Key::LeftControl);
    engine::Transform& cam = transform();
    engine::Transform& aim = target->transform();
    // Tested first, because the orbit branch's condition is also true while Control is held.
    if (middle && alt && control) {
        // The step grows with the distance itself, so zooming is fine up close and coarse far
        // away. The wheel below scales likewise.
        desiredDistance += std::abs(desiredDistance) * (n * dt * float(zoomRate) * -0.125f);
    } else if (middle && alt) {
        xDeg += m * xSpeed * 0.02f;
        yDeg -= n * ySpeed * 0.02f;
        yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
        desiredRotation = engine::eulerToQuat({yDeg, xDeg, 0});
        currentRotation = cam.rotation();
        rotation = engine::nlerp(currentRotation, desiredRotation, dt * zoomDampening);
        cam.setRotation(rotation);
    } else if (middle) {
        // The target takes the camera's rotation first, so moving it along its own right axis pans
        // across the view.
        aim.setRotation(cam.rotation());
        aim.translate(RIGHT * -m * panSpeed);
        aim.translate(cam.up() * -n * panSpeed, engine::Space::World);
    }
    desiredDistance -= in.getAxis("Mouse ScrollWheel") * dt * float(zoomRate) *
                       std::abs(desiredDistance);
}

}  // namespace bendway
