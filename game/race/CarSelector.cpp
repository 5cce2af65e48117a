#include "game/race/CarSelector.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

void CarSelector::Start() {
    auto& w = world();
    auto& prefs = w.prefs();
    int type = keys::readInt(prefs, keys::GAME_TYPE, 0);
    // Only the police chase has its own cars; every other type, known or
    // not, races the ordinary ones.
    const auto& templates = type == GameType::POLICE_CHASE ? carTemplatesHP : carTemplates;
    if (templates.empty()) {
        w.log().line("CarSelector: no car templates");
        return;
    }
    int selected = keys::readInt(prefs, keys::SELECTED_CAR, 0);
    // A car the garage no longer has falls back to the first one, as a fresh
    // install would.
    if (selected < 1 || selected > int(templates.size())) {
        selected = 1;
        prefs.setInt(keys::SELECTED_CAR, selected);
    }
    const engine::Template& car = templates[size_t(selected - 1)];
    if (car) w.instantiate(car, {0, 0, 0}, {1, 0, 0, 0});
}

}  // namespace bendway
