// The race's interface: the in-race canvas with its labels, bars, alerts
// and countdown, the help panel and the end-of-race canvas, wired into the
// race controller's fields.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway {
class GamePlay;
}

namespace bendway::scenes {

// `signal` is the start signal the countdown lights.
void buildRaceHud(engine::World& world, GamePlay& race, engine::GameObject& signal, int gameType);

}  // namespace bendway::scenes
