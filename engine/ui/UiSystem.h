// Canvases and their elements. (Filled in by the interface work.)
#pragma once

namespace engine {

class World;

class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
