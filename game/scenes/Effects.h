// Short particle bursts the player's car leaves on contacts: pick-up
// sparkles, the impact flash and the crash burst, and the explosion of a
// wreck. Each removes itself, back to the world's pool when it came from there.
#pragma once

#include "engine/core/Templates.h"

namespace bendway::scenes {

engine::Template coinEffectTemplate();
engine::Template fuelEffectTemplate();
engine::Template nitroEffectTemplate();
engine::Template dashEffectTemplate();
engine::Template crashEffectTemplate();
// Fire and smoke where a wreck comes down.
engine::Template explosionEffectTemplate();

}  // namespace bendway::scenes
