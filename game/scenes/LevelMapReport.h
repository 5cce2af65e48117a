// The report section "levelMap": the mode and heading of the level map, each
// level with its state (locked or open), its badge and whether the keyboard
// focus is on it, and the alert's text while it shows.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addLevelMapReport(engine::World& world);

}  // namespace bendway::scenes
