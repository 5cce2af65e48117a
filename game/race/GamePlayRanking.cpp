// Ranking by distance, rank and lap announcements, and the end of the race.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/state/TimeText.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

#include "game/hud/RankPalletsManager.h"
#include "game/hud/UIBlink.h"

namespace bendway {

// Each place is one plus the number of cars strictly further on, so cars that are level share a
// place. With the player at 500 and rivals at 700, 500 and 300, the player and the second rival
// are both 2 and the last rival is 4. The branches for each mode then replace or adjust the
// player's place.
void GamePlay::setRanks() {
    Vehicle* me = playerCar();
    if (!me) return;
    const std::vector<Vehicle*>& cars = gridCars();

    int mine = 1;
    for (Vehicle* c : cars)
        if (c->distance > me->distance) ++mine;
    me->rank = mine;
    // A player out of fuel is last of all: no rival counts it ahead, so no
    // rival writes its name over the player's last place.
    bool dry = isLapRace(gameType) && me->reached == Reached::OUT_OF_FUEL;
    for (Vehicle* c : cars) {
        int r = 1;
        for (Vehicle* o : cars)
            if (o->distance > c->distance) ++r;
        if (!dry && me->distance > c->distance) ++r;
        c->rank = r;
    }

    // Zero marks the first call: the starting place becomes the one to compare with, so it is not
    // announced as a change.
    if (previousRank == 0) {
        previousRank = me->rank;
        if (positionPopUpLabel) positionPopUpLabel->gameObject().setActive(false);
    }

    if (isLapRace(gameType)) {
        if (me->rank != previousRank) {
            // The earlier pop-up has to be stopped first, or its pending hide would switch the new
            // text off before its second is up.
            stopSequence(positionPopUp_);
            positionPopUp_ = startSequence(showPositionPopUp());
            previousRank = me->rank;
        }
        if (me->lap != previousLap) {
            stopSequence(lapPopUp_);
            lapPopUp_ = startSequence(showLapPopUp());
            previousLap = me->lap;
        }
        if (gameType == GameType::KNOCK_OUT && raceStatus == RaceStatus::RACING)
            blinkLastPlaceAlert();
        // The place is counted afresh from distance on each call, so the drop is repeated too.
        // Coming after the pop-up check, it keeps the 16 out of previousRank.
        if (me->reached == Reached::OUT_OF_FUEL) dropPlayerToLastPlace(*me);
    } else if (gameType == GameType::POLICE_CHASE) {
        // The target leads and the player follows until the chase is decided; running out of time
        // then gives 10 and meeting the goal gives 1.
        me->rank = 2;
        if (targetOpponent)
            if (auto* target = targetOpponent->getComponent<Vehicle>()) target->rank = 1;
        if (me->reached == Reached::TIME_UP) me->rank = 10;
        if (me->reached == Reached::GOAL_MET) me->rank = 1;
    } else if (isSmashMode(gameType)) {
        me->rank = 2;
        if (me->reached == Reached::GOAL_MET) me->rank = 1;
        if (me->reached == Reached::TIME_UP || me->reached == Reached::WRECKED) {
            gameTime = 0;
            me->rank = 10;
        }
    }
}

// The UIBlink component itself records whether the alert is on, so repeated calls add it only
// once. With 5 opponents the last place is 6. On leaving it, the image is disabled as well, since
// the blink may have stopped while it was showing.
void GamePlay::blinkLastPlaceAlert() {
    Vehicle* me = playerCar();
    bool last = me && me->rank == totalOpponents + 1;
    for (engine::UiImage* alert : {positionAlert.get(), positionAlertBg.get()}) {
        if (!alert) continue;
        UIBlink* blink = alert->gameObject().getComponent<UIBlink>();
        if (last && !blink) {
            alert->gameObject().addComponent<UIBlink>();
        } else if (!last && blink) {
            world().destroy(blink);
            alert->setEnabled(false);
        }
    }
}

void GamePlay::dropPlayerToLastPlace(Vehicle& me) {
    // Out of fuel, the player falls to the last of the sixteen places and
    // everyone behind moves up one on the board.
    if (RankPalletsManager* board = RankPalletsManager::agent.get()) {
        auto& names = board->namesAsPerPositions;
        // Going up from the player's place, each name is read before it is overwritten. From place
        // 14, the names at 15 and 16 move to 14 and 15, which frees the last entry. A rank of 0 is
        // raised to 1 to keep the index in range.
        for (int k = std::max(me.rank, 1); k <= 15; ++k) names[size_t(k - 1)] = names[size_t(k)];
        names[15] = me.name;
    }
    me.rank = 16;
}

void GamePlay::animateWinEffect() {
    Vehicle* me = playerCar();
    if (!winEffect || !me) return;
    auto& random = world().random();
    float x = random.range(-4.0f, 4.0f);
    float y = random.range(2.0f, 4.5f);
    float z = random.range(-3.0f, 3.0f);
    world().pool().take(world(), winEffect, me->transform().position() + engine::Vec3(x, y, z),
                        engine::Quat(1, 0, 0, 0));
}

engine::Seq GamePlay::showPositionPopUp() {
    Vehicle* me = playerCar();
    if (!positionPopUpLabel || !me) co_return;
    positionPopUpLabel->setText(std::to_string(me->rank));
    positionPopUpLabel->gameObject().setActive(true);
    co_await engine::wait(1);
    if (positionPopUpLabel) positionPopUpLabel->gameObject().setActive(false);
}

engine::Seq GamePlay::showLapPopUp() {
    Vehicle* me = playerCar();
    if (!lapPopUpLabel || !me) co_return;
    lapPopUpLabel->setText(me->lap == totalLaps ? std::string("Last Lap")
                                                : "Lap " + std::to_string(me->lap));
    lapPopUpLabel->gameObject().setActive(true);
    co_await engine::wait(3);
    if (lapPopUpLabel) lapPopUpLabel->gameObject().setActive(false);
}

// Once the status is OVER, later calls return at the first test, so the chase total is added once
// a race.
void GamePlay::checkWhetherReached() {
    Vehicle* me = playerCar();
    if (!me || me->reached == Reached::RACING || raceStatus != RaceStatus::RACING) return;
    auto& prefs = world().prefs();
    if (gameType == GameType::POLICE_CHASE)
        keys::addToCounter(prefs, keys::TOTAL_CHASED_BY_POLICE, totalDestroyed);
    if (gameType == GameType::SHOOTING && shootingScore > shootingBestScore) {
        shootingBestScore = shootingScore;
        prefs.setInt(keys::SHOOTING_BEST_SCORE, shootingBestScore);
    }
    raceStatus = RaceStatus::OVER;
    inputHorizontal = 0;
    for (auto& c : gamePlayCanvases)
        if (c) c->setActive(false);
    if (gameOverCanvas) gameOverCanvas->setActive(true);
}

// Fractions are cut, not rounded: 83.5 gives 1, 23 and 50. There is no hours field, so 3600 gives
// 60 minutes.
std::string GamePlay::getTimeString(float seconds) {
    int whole = int(seconds);
    int m = whole / 60;
    int s = whole % 60;
    int c = int(seconds * 100) % 100;
    return twoDigits(m) + ":" + twoDigits(s) + ":" + twoDigits(c);
}

}  // namespace bendway
