// What the world draws: cameras, lights, renderers and the world bend. (Filled in by the render work.)
#pragma once

namespace engine {

class World;

class RenderScene {
public:
    explicit RenderScene(World& world) : world_(world) {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
