// The orbit camera's state as the reports show it: its angles, its distance
// now and the one it eases to, and where the camera and its target are.
#pragma once

#include "engine/core/Json.h"

namespace bendway {
class CameraOrbit;
}

namespace bendway::scenes {

// Null without an orbit camera.
engine::Json orbitState(const CameraOrbit* orbit);

}  // namespace bendway::scenes
