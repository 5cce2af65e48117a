// A small scene that shows the engine: a road under a sky that bends beyond
// an offset, lit and textured boxes, movers through a trigger gate, a timed
// sequence, a tween, particles, a 3D label and an interface with text, a
// gradient panel, a filled bar and a button. Tests and benchmarks use it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace bendway {

// Colours the end-to-end tests look for in screenshots.
inline constexpr engine::Color DEMO_SKY{0.45f, 0.7f, 0.95f, 1};
inline constexpr engine::Color DEMO_ROAD{0.25f, 0.25f, 0.28f, 1};

void buildDemoScene(engine::World& world);

}  // namespace bendway
