// The report section "garage": the vehicle shown and whether it is owned or
// its price, its upgrades with their steps and the next step's cost, the
// coins, the paint, the screen's buttons with their state, and the orbit
// camera's view.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addVehicleSelectionReport(engine::World& world);

}  // namespace bendway::scenes
