// The world-bending controller: everything drawn beyond `horizontalOffset` in
// front of the camera curves sideways by `horizontalAmount` and drops by
// `verticalAmount`, both growing with the square of the distance past the
// offset. The vertex shader of every world material applies it; displace()
// gives the same answer on the CPU.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BendSettings {
    float horizontalAmount = 0;
    float horizontalOffset = 0;
    float verticalAmount = 0;

    // Sideways metres per unit of amount per squared metre past the offset:
    // amount 1 moves the road ~31 units sideways 250 units past the offset.
    static constexpr float HORIZONTAL_K = 0.0005f;
    // A vertical amount of 0.01 drops the road ~3 units at 250 and ~8 at 400.
    static constexpr float VERTICAL_K = 0.005f;

    bool active() const { return horizontalAmount != 0 || verticalAmount != 0; }
    // A point in camera space (z = depth in front) moved by the bend.
    Vec3 displace(const Vec3& viewPos) const {
        float d = viewPos.z > horizontalOffset ? viewPos.z - horizontalOffset : 0.0f;
        return {viewPos.x + horizontalAmount * HORIZONTAL_K * d * d,
                viewPos.y - verticalAmount * VERTICAL_K * d * d, viewPos.z};
    }
};

class WorldBend : public Component {
  public:
    float horizontalAmount = 0;
    float horizontalOffset = 0;
    float verticalAmount = 0;

    BendSettings settings() const { return {horizontalAmount, horizontalOffset, verticalAmount}; }
    Vec3 displace(const Vec3& viewPos) const { return settings().displace(viewPos); }

  protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
