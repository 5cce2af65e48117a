// The report section "buttons": every touch button of the scene with its
// state and where it takes presses on screen, for tests that drive the
// real window.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addButtonsReport(engine::World& world);

}  // namespace bendway::scenes
