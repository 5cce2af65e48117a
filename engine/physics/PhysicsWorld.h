// Colliders, triggers, rays and rigid bodies. (Filled in by the physics work.)
#pragma once

namespace engine {

class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    void step() {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
