/*
 * Reads the selected level once, on waking, and destroys the other maps rather than hiding them.
 */
#include "game/menus/MapSelecter.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

void MapSelecter::Awake() {
    int level = keys::readInt(world().prefs(), keys::SELECTED_LEVEL);
    for (size_t i = 0; i < maps.size(); ++i) {
        engine::GameObject* map = maps[i].get();
        if (!map) continue;
        // Levels count from 1, so level 3 keeps maps[2].
        if (int(i) + 1 == level)
            map->setActive(true);
        else
            world().destroy(map);
    }
}

}  // namespace bendway
