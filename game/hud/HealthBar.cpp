/*
 * Switches the bar's parent by game type and turns health into a fill fraction, so that 3 gives 1,
 * a full bar, and 0 gives an empty one.
 */
#include "game/hud/HealthBar.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"

namespace bendway {

void HealthBar::Start() {
    GamePlay* race = GamePlay::agent.get();
    const int type = race ? race->gameType : 0;
    engine::Transform* parent = transform().parent();
    if (parent && type == GameType::POLICE_CHASE) parent->gameObject().setActive(false);
    img = getComponent<engine::UiImage>();
    if (parent && type == GameType::SMASH_AND_CRASH) parent->gameObject().setActive(true);
}

float HealthBar::fillOf(const GamePlay& race) const {
    return race.health / 3;
}

}  // namespace bendway
