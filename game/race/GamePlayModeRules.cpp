// The rules the race loop runs last in the police chase, smash and crash
// and the shooting race.
#include <algorithm>

#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::Vec3;

namespace {

// Applies the mode rules to a step whose input and camera are already worked out, which is why
// they can simply overwrite both. The three manage methods share the helpers for time warning,
// camera hold, goal test and driving on after a win. Flags such as oppSpawnFlag, winFlag and
// fuelLowFlag carry state between steps, so that an event is started once and not repeated.
// Shooting also compares the series and the gun icon with what was last shown, and starts the
// display changes when they differ.
bool sameSprite(const engine::Sprite& a, const engine::Sprite& b) {
    return a.texture == b.texture && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

}  // namespace

void GamePlay::timeWarning() {
    Player* me = player.get();
    if (!me || !popUpLabel) return;
    engine::GameObject& label = popUpLabel->gameObject();
    // Exactly 10 seconds already warns. fuelLowFlag keeps the sound from repeating, and if the
    // clock is above 10 while the flag is set, the label is hidden.
    if (gameTime > 10) {
        if (me->fuelLowFlag == 1 && label.activeSelf()) label.setActive(false);
    } else if (!label.activeSelf() && me->fuelLowFlag == 0) {
        popUpLabel->setText("Time's up");
        label.setActive(true);
        me->fuelLowFlag = 1;
        SoundBase::play(&SoundBase::fuelLow);
    }
}

void GamePlay::cameraHold() {
    if (speedFlag == 0) return;
    inputHorizontal = 0;
    Vehicle* me = playerCar();
    auto* target = targetOpponent ? targetOpponent->getComponent<Vehicle>() : nullptr;
    // Any value but 0 holds the steering and turns the camera to the target; 2 also slows both
    // cars to 0.3 units a step.
    if (speedFlag == 2) {
        if (me) me->speed.z = 0.3f;
        if (target) target->speed.z = 0.3f;
    }
    if (_camera && targetOpponent) _camera->transform().lookAt(targetOpponent->transform().position());
}

void GamePlay::driveOn(bool straight) {
    Vehicle* me = playerCar();
    if (winFlag != 1 || !me) return;
    inputVertical = 1;
    if (straight) inputHorizontal = 0;
    if (directionalLight) {
        Vec3 e = directionalLight->transform().eulerAngles();
        // Takes just the heading from the car, so the height and tilt of the light stay as they
        // were.
        directionalLight->transform().setEulerAngles({e.x, me->transform().eulerAngles().y, e.z});
    }
}

void GamePlay::manageHPType() {
    if (oppSpawnFlag == 1) {
        // Moved on to 2 at once, so the next step does not start a second spawn.
        oppSpawnFlag = 2;
        startSequence(spawnOneOpponent());
        // The goal, told as the first target comes: every one still to take down.
        startSequence(showTakeDownPopUp());
    }
    cameraHold();
    timeWarning();

    Vehicle* me = playerCar();
    if (opponentBackPointer && me) {
        auto* target = targetOpponent ? targetOpponent->getComponent<Opponent>() : nullptr;
        // A target with no health left is not pointed at, even when it is behind.
        bool behind = target && target->transform().position().z < me->transform().position().z &&
                      target->health > 0;
        opponentBackPointer->setActive(behind);
        if (behind) {
            Vec3 p = opponentBackPointer->transform().position();
            // The pointer follows the target sideways and keeps its own height and depth.
            opponentBackPointer->transform().setPosition({target->transform().position().x, p.y, p.z});
        }
    }

    driveOn(false);
    // The camera backs away a little on each step after the win, along its own axis.
    if (winFlag == 1 && _camera) _camera->transform().translate({0, 0, -0.002f}, engine::Space::Self);
}

bool GamePlay::goalMet() const {
    // Before set-up gives the goal there is none to meet.
    return toBeDestroyed > 0 && totalDestroyed >= toBeDestroyed && winFlag == 0;
}

void GamePlay::manageSmashAndCrash() {
    timeWarning();
    if (goalMet()) startSequence(displaySmashCrashStats());
    driveOn(true);
    if (Vehicle* me = playerCar(); me && me->isKnockedOut == 1) inputHorizontal = 0;
    cameraHold();
}

int GamePlay::powerForSeries(int series) {
    // 7 hits give power 2 and 27 give 9; from 30 on the cap holds it at 9. A negative series
    // counts as 0.
    return series > 29 ? 9 : std::max(series, 0) / 3;
}

void GamePlay::manageShooting() {
    if (goalMet()) startSequence(displaySmashCrashStats());
    driveOn(true);
    if (Vehicle* me = playerCar(); me && me->isKnockedOut == 1) inputHorizontal = 0;

    // Worked out first, because both the bars and the gun display below read it.
    Monitor::currentPower = powerForSeries(seriesDestroyedCount);
    if (seriesDestroyedCount != prevSeriesDestroyedCount) {
        startSequence(SetMultipierBar());
        prevSeriesDestroyedCount = seriesDestroyedCount;
    }
    // Comparing sprites makes the change run once, since changeGunDisplay sets the icon it is
    // compared with. The size test guards the index for a short weapons list.
    if (currentWeapon && size_t(Monitor::currentPower) < weapons.size() &&
        !sameSprite(currentWeapon->sprite(), weapons[size_t(Monitor::currentPower)]))
        changeGunDisplay();
}

}  // namespace bendway
