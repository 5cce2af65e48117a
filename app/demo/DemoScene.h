// A small scene that exercises the engine: movers, a timed sequence, a
// tween and a trigger pair. Used by the runner's tests and benchmarks.
#pragma once

namespace engine {
class World;
}

namespace bendway {

void buildDemoScene(engine::World& world);

}  // namespace bendway
