// A directional light: shines along its object's forward axis with a colour
// and intensity on every lit material.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
  public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

    // Direction the light travels, in world space.
    Vec3 direction() const;

  protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
