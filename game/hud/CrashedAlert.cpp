/*
 * Watches the static hit flags of Player and opens the crash panel through a sequence that freezes
 * the race first and shows the panel after the shake. ResumeGame moves the flags on to a second
 * value before it unfreezes the race, and a last sequence clears them. Restart and level map leave
 * the race through the shared race actions.
 */
#include "game/hud/CrashedAlert.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/platform/Vibration.h"
#include "engine/tween/Tween.h"
#include "game/hud/RaceActions.h"
#include "game/race/GamePlay.h"
#include "game/services/ServiceBridge.h"
#include "game/vehicles/Player.h"

namespace bendway {

namespace {

bool sideCrash() {
    // The sign tells the two sides apart; 2 and -2, set on resuming, do not count as a new crash.
    return Player::sideHitFlag == 1 || Player::sideHitFlag == -1;
}

}  // namespace

void CrashedAlert::Start() {
    if (crashAlert) crashAlert->setActive(false);
}

void CrashedAlert::Update() {
    GamePlay* race = GamePlay::agent.get();
    if (!race || race->isPaused == 1) return;
    // The sequence pauses the race before its first wait, so one crash opens
    // the panel once.
    if (sideCrash() || Player::opponentHitFlag == 1) startSequence(ShowCrashedAlert());
}

engine::Seq CrashedAlert::ShowCrashedAlert() {
    engine::Vibration::vibrate();
    GamePlay* race = GamePlay::agent.get();
    world().log().line("**Crash Level ", race ? race->currentLevel : 0);
    if (engine::GameObject* cam = mainCamera())
        engine::Tween::shakePosition(*cam, {0.2f, 0.25f, 0.15f}, {.duration = 0.25f});
    if (race) race->isPaused = 1;
    // Longer than the 0.25 s camera shake, so the panel appears once the shake is over.
    co_await engine::wait(0.3);
    if (crashAlert) crashAlert->setActive(true);
    setListener(false);
    ServiceBridge::LaunchAdInterstitial();
}

void CrashedAlert::ResumeGame() {
    setListener(true);
    Player::ShiftOpp();
    startSequence(Player::AllowHit(1));
    if (crashAlert) crashAlert->setActive(false);
    // Moved from 1 to 2, or -1 to -2, before isPaused is cleared below; left at 1, the next Update
    // would open the panel again for the same crash.
    if (Player::sideHitFlag == 1) Player::sideHitFlag = 2;
    if (Player::sideHitFlag == -1) Player::sideHitFlag = -2;
    GamePlay* race = GamePlay::agent.get();
    if (Player::opponentHitFlag == 1) {
        Player::opponentHitFlag = 2;
        // A hit on an opponent gives back full health; a side crash alone leaves it as it is.
        if (race) race->health = 3;
    }
    if (race) race->isPaused = 0;
    startSequence(ResetSideHitFlag());
}

engine::Seq CrashedAlert::ResetSideHitFlag() {
    // The flags keep their second value for 0.6 s after resuming, then return to 0 together with
    // the car's own material.
    co_await engine::wait(0.6);
    Player::sideHitFlag = 0;
    Player::opponentHitFlag = 0;
    if (Player* car = GamePlay::player.get()) car->setActualMaterial();
}

void CrashedAlert::RestartGame() {
    restartRace(world());
}

void CrashedAlert::OnLevelSelection() {
    openLevelMap(world());
}

engine::Seq CrashedAlert::DisableSound() {
    co_await engine::wait(0.25);
    setListener(false);
}

void CrashedAlert::setListener(bool on) {
    if (engine::GameObject* cam = mainCamera())
        if (auto* ears = cam->getComponent<engine::AudioListener>()) ears->setEnabled(on);
}

}  // namespace bendway
