#include "game/hud/FuelBar.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"

namespace bendway {

void FuelBar::Start() {
    GamePlay* race = GamePlay::agent.get();
    const int type = race ? race->gameType : 0;
    // Only the lap races burn fuel; a full bar that never moves says nothing.
    if (!isLapRace(type))
        if (engine::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
    img = getComponent<engine::UiImage>();
}

float FuelBar::fillOf(const GamePlay& race) const {
    return float(int(race.fuel) / 10) / 10;
}

}  // namespace bendway
