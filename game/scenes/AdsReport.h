// The report section "ads": the banner and where it sits, the ad card on
// screen with its close control and countdown, and how many cards were shown.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addAdsReport(engine::World& world);

}  // namespace bendway::scenes
