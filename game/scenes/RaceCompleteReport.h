// The report section "raceComplete": what the end-of-race panel shows the
// player (header, level, place, times, standings, shooting result, buttons).
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addRaceCompleteReport(engine::World& world);

}  // namespace bendway::scenes
