// The report section "controls": each action's row as shown (action, key,
// pad button), the prompt and the conflict while they are shown, and the
// dead zone, sensitivity and rumble as the page shows them.
#pragma once

namespace engine {
class World;
}

namespace bendway {
class ControlsMenu;
}

namespace bendway::scenes {

void addControlsReport(engine::World& world, ControlsMenu& menu);

}  // namespace bendway::scenes
