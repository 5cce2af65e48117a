// The report section "mainMenu": each mode button with its state (open,
// locked or unavailable), the name field's text, the shooting best, and the
// bubble and unlock picture when they are up.
#pragma once

namespace engine {
class World;
}

namespace bendway {
class GUIEvents;
class MainMenu;
}  // namespace bendway

namespace bendway::scenes {

void addMainMenuReport(engine::World& world, MainMenu& menu, GUIEvents& events);

}  // namespace bendway::scenes
