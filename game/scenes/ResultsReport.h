// The report section "results": what the results screen shows the player
// (heading, badge, each score box's count, the coin total, the buttons).
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addResultsReport(engine::World& world);

}  // namespace bendway::scenes
