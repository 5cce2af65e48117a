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

// The race's live numbers on the in-race canvas `hud`: the top-right panel
// of the mode (place, lap and clock; takedowns; smashes; shooting score),
// the lap strip beside the map, and the fuel, health, nitro, speed and
// distance read-outs (RacePanel.cpp).
void buildRacePanel(engine::World& world, GamePlay& race, engine::GameObject& hud, int gameType);

}  // namespace bendway::scenes
