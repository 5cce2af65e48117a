// The race scene "GamePlay": camera with the race controller, light, sky,
// lap arch, car selector, interface and the sound bank; it loads the
// level's theme scene on top of itself.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void buildGamePlayScene(engine::World& world);

}  // namespace bendway::scenes
