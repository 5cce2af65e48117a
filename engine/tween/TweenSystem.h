// Tweens of object placement. (Filled in by the tween work.)
#pragma once

namespace engine {

class World;

class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    void step() {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
