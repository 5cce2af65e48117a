/*
 * Watches a car's shot strength and wrecks the car when nothing is left: Update rolls it over
 * through destroy and, in the shooting mode, scores it.
 */
#include "game/vehicles/Enemy.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/RollOn.h"

namespace bendway {

void Enemy::Start() {
    setFullStrength();
}

void Enemy::setFullStrength() {
    if (shadow) shadow->setActive(true);
    currStrength = fullStrength;
}

void Enemy::Update() {
    if (currStrength > 0) return;
    // 1000 is above 0, so the next update returns early instead of destroying the same car again.
    currStrength = SHOT_TO_PIECES;
    destroy();
}

void Enemy::destroy() {
    if (auto* roll = getComponent<RollOn>()) {
        if (transform().position().x > 0)
            roll->rollRight();
        else
            roll->rollLeft();
    }
    GamePlay* race = GamePlay::agent.get();
    if (race && race->gameType == GameType::SHOOTING) {
        race->shootingScore += Monitor::currentPower + 1;
        race->seriesDestroyedCount += 1;
    }
}

}  // namespace bendway
