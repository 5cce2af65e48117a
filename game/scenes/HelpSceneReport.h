// The report section "helpScene": the page shown, its heading and how many
// pages there are.
#pragma once

namespace engine {
class World;
}

namespace bendway {
class HelpPages;
}

namespace bendway::scenes {

void addHelpSceneReport(engine::World& world, HelpPages& pages);

}  // namespace bendway::scenes
