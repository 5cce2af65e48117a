// Templates of what the race puts on and beside the road and on the map:
// bend signs, checkpoint gates, pick-up sets (by their level-data names),
// knock-out labels, the player's progress line, map dots and the
// celebration burst.
#pragma once

#include <string>

#include "engine/core/Templates.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bendway::scenes {

engine::Template signBoardTemplate();
engine::Template checkpointTemplate();
// "nitro", "fuel", "coins" or "fuelNitro"; an empty template for other names.
engine::Template pickUpSetTemplate(const std::string& name);
engine::Template koLabelTemplate();
engine::Template rankLineTemplate();
engine::Template rankDotTemplate();
engine::Template winEffectTemplate();

// A soft white disc for dots and round backgrounds.
engine::TexturePtr discTexture();
// The red marker hung over the rival directly ahead.
engine::GameObject& buildAheadPointer(engine::World& w);

}  // namespace bendway::scenes
