// The shooting mode's ten guns on the player's car, weakest first, under the
// "WeaponControl" object with the shared muzzle "Flash", and the manager
// that shows the one the power level asks for.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace bendway::scenes {

// `muzzle` is where the guns' muzzles meet, in the car's frame; they point along +z.
engine::GameObject& attachGuns(engine::World& w, engine::GameObject& car, engine::Vec3 muzzle);

}  // namespace bendway::scenes
