// A view of the world: perspective or orthographic projection from its
// object's transform, drawn into a normalised rectangle of the screen.
// Cameras draw in order of depth, lowest first.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;  // fractions of the screen, origin bottom left
};

enum class CameraClear { Color, Depth, Nothing };

// A far wall of one colour facing the camera: where nothing nearer than
// `distance` is drawn, the camera shows `color`. It costs one clear, where a
// quad that size would be depth tested on every pixel the scene covers.
struct CameraBackdrop {
    bool enabled = false;
    float distance = 0;
    Color color;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClear clearFlags = CameraClear::Color;
    int depth = 0;
    ViewportRect viewport;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    uint32_t cullingMask = ~0u;  // bit n draws objects on layer n
    bool applyBend = true;       // a top-down map camera turns the world bend off
    CameraBackdrop backdrop;     // replaces the background where it is enabled

    bool drawsLayer(int layer) const {
        return layer < 0 || layer > 31 || (cullingMask >> unsigned(layer)) & 1u;
    }

    // World to camera space: x right, y up, z forward (depth).
    Mat4 viewMatrix() const;
    // Camera space to clip space (z and w in OpenGL's convention).
    Mat4 projectionMatrix(float aspect) const;
    // The point in the viewport: x and y 0..1 from the bottom left, z the depth in front.
    Vec3 worldToViewportPoint(const Vec3& world, float aspect) const;
    // The point in screen pixels, y up, z the depth in front.
    Vec3 worldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    // The window depth (0 near, 1 far) of a point `distance` in front.
    float windowDepth(float distance, float aspect) const;
    // The viewport's aspect ratio on a screen of this size.
    float aspectOn(int screenWidth, int screenHeight) const;

  protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
