// The race's live numbers: the top-right panel of the mode (place, lap and
// clock; takedowns; smashes; shooting score), the lap strip beside the map,
// and the fuel, health, nitro, speed and distance read-outs, each label
// driven by its display script.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway {
class GamePlay;
}

namespace bendway::scenes {

void buildRacePanel(engine::World& world, GamePlay& race, engine::GameObject& hud, int gameType);

}  // namespace bendway::scenes
