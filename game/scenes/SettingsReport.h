// The report section "settings": whether the screen is up, each row's label
// and value as shown, the reset's confirmation while it is up, and the
// volumes the sound plays at.
#pragma once

namespace engine {
class World;
}

namespace bendway {
class SettingsPanel;
}

namespace bendway::scenes {

void addSettingsReport(engine::World& world, SettingsPanel& panel);

}  // namespace bendway::scenes
