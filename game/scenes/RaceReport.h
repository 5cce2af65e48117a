// The race's sections of a run report: the race controller's state, the
// player's car and every grid car in grid order.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addRaceReport(engine::World& world);

}  // namespace bendway::scenes
