// The advertising handler every scene starts with, on the ad network's own
// canvas above everything else; the first one made lives on across scene
// loads and later ones remove themselves.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* ADS_CANVAS = "AdsCanvas";

void addAdsHandler(engine::World& world);

}  // namespace bendway::scenes
