/*
 * Turns a click, or a pause asked for in code, into a frozen race. Both routes pass through
 * OnButtonClicked, which checks the race's state and plays the click; pauseGame then turns away a
 * second pause and launches the interstitial after pauseTheGame has set the flags. OnUpdate reads
 * the race's flag back to disable or enable the button.
 */
#include "game/hud/ButtonResponderPause.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/race/GamePlay.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"

namespace bendway {

engine::Ref<ButtonResponderPause> ButtonResponderPause::agent;

namespace {

// Up out of the way of the mode's goal display in a chase and in smash and crash.
constexpr float CHASE_LIFT = 50;

}  // namespace

void ButtonResponderPause::OnAwake() {
    agent = this;
}

void ButtonResponderPause::OnDestroy() {
    // A newer button may have taken the slot by now, and its reference must stay.
    if (agent == this) agent = nullptr;
}

void ButtonResponderPause::OnStart() {
    if (blackBg) blackBg->setActive(false);
    rt = getComponent<engine::RectTransform>();
    GamePlay* race = GamePlay::agent.get();
    int type = race ? race->gameType : 0;
    if (rt && (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH))
        rt->setAnchoredPosition(rt->anchoredPosition() + engine::Vec2(0, CHASE_LIFT));
}

void ButtonResponderPause::OnUpdate() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    // Polled instead of set by pauseTheGame, so the button follows isPaused whichever code changes
    // it.
    if (race->isPaused == 1) isEnabled = false;
    if (race->isPaused == 0) isEnabled = true;
}

void ButtonResponderPause::OnButtonClicked() {
    GamePlay* race = GamePlay::agent.get();
    // requestPause arrives here without a real click, so a hidden button has to be turned away as
    // well.
    if (!gameObject().activeInHierarchy() || !race) return;
    if (race->raceStatus == RaceStatus::NOT_STARTED || race->raceStatus == RaceStatus::OVER)
        return;
    if (SoundBase* bank = SoundBase::Instance.get(); bank && bank->audioSource) {
        if (bank->audioSource->isPlaying()) bank->audioSource->mute = true;
        bank->audioSource->playOneShot(bank->click);
    }
    pauseGame();
}

void ButtonResponderPause::requestPause() {
    GamePlay* race = GamePlay::agent.get();
    if (race && race->isPaused == 0) OnButtonClicked();
}

void ButtonResponderPause::pauseGame() {
    GamePlay* race = GamePlay::agent.get();
    if (!race || race->isPaused == 1) return;
    pauseTheGame();
    ServiceBridge::LaunchAdInterstitial();
}

void ButtonResponderPause::pauseTheGame() {
    if (audioListener) audioListener->setEnabled(false);
    if (blackBg) blackBg->setActive(true);
    if (GamePlay* race = GamePlay::agent.get()) race->isPaused = 1;
    // Shots in flight hang while the race is frozen.
    Monitor::isPaused = 1;
    // pauseAll holds the tweens of the whole world, not just this button's, until the resume
    // button calls resumeAll.
    if (engine::Tween::count(gameObject()) > 0) world().tweens().pauseAll();
}

}  // namespace bendway
