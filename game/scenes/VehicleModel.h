// A player's vehicle as the race shows it, without the race's scripts, for
// the menus' 3D views: the painted parts (body, mudguards, gloves) take
// `paint` and the handle border `handle`, so a screen can repaint it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {
class World;
}

namespace bendway::scenes {

// `index` 0 to 7, as the race's vehicle templates.
engine::GameObject& vehicleModel(engine::World& w, engine::GameObject& parent, int index,
                                 const engine::MaterialPtr& paint,
                                 const engine::MaterialPtr& handle);

}  // namespace bendway::scenes
