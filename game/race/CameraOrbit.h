// A camera a player can move around a target: the middle mouse button with
// left Alt orbits, with left Alt and left Control zooms, alone pans the
// target; the wheel zooms. Rotation and distance ease towards what was asked.
// On a phone, with no mouse, it only holds the camera at its distance.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace bendway {

class CameraOrbit : public engine::Behaviour {
  public:
    // Editor values. Without a target one is made `distance` ahead of the camera.
    engine::Ref<engine::GameObject> target;
    engine::Vec3 targetOffset{0, 0, 0};
    float distance = 5;
    float maxDistance = 20, minDistance = 0.6f;
    float xSpeed = 200, ySpeed = 200;
    int yMinLimit = -80, yMaxLimit = 80;
    int zoomRate = 40;
    float panSpeed = 0.5f;
    float zoomDampening = 5;

    // Working state.
    float xDeg = 0, yDeg = 0;
    float currentDistance = 0, desiredDistance = 0;
    engine::Quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    engine::Vec3 position{0, 0, 0};

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    void Init();
    // Brought within one turn either way, then held to min..max.
    static float ClampAngle(float angle, float min, float max);

  private:
    void mouseSteps(float dt);
};

}  // namespace bendway
