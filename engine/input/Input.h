// Player input as scripts read it. (Filled in by the input work.)
#pragma once

namespace engine {

class World;

class Input {
public:
    explicit Input(World& world) : world_(world) {}
    void poll() {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine
