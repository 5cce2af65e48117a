// What a ray cast found: where, how far, which face and which collider.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // world-space unit normal of the face hit
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

}  // namespace engine
