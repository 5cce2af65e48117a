#include "game/weapons/WeaponManager.h"

#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"

namespace bendway {

engine::Ref<WeaponManager> WeaponManager::agent;

void WeaponManager::Awake() {
    agent = this;
}

void WeaponManager::Update() {
    targetWeapon = Monitor::currentPower + 1;
    GamePlay* race = GamePlay::agent.get();
    if (!race || race->gameType != GameType::SHOOTING || currentWeapon == targetWeapon) return;
    if (currentWeapon == 0) currentWeapon = 1;
    // Hide first, so that with both numbers equal the gun ends shown.
    weapons[size_t(currentWeapon - 1)]->setActive(false);
    weapons[size_t(targetWeapon - 1)]->setActive(true);
    currentWeapon = targetWeapon;
}

}  // namespace bendway
