/*
 * Stores the pressed button's number as the selected level before loading the race scene; a number
 * above LEVELS changes nothing.
 */
#include "game/menus/ButtonResponderDummyMaps.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

void ButtonResponderDummyMaps::respondToButtonClick() {
    if (buttonNumber > LEVELS) return;
    world().prefs().setInt(keys::SELECTED_LEVEL, buttonNumber);
    world().scenes().load(RACE_SCENE);
}

}  // namespace bendway
