// The rules the race loop runs last in the police chase.
#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::Vec3;

void GamePlay::timeWarning() {
    Player* me = player.get();
    if (!me || !popUpLabel) return;
    engine::GameObject& label = popUpLabel->gameObject();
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
    if (speedFlag == 2) {
        if (me) me->speed.z = 0.3f;
        if (target) target->speed.z = 0.3f;
    }
    if (_camera && targetOpponent) _camera->transform().lookAt(targetOpponent->transform().position());
}

void GamePlay::manageHPType() {
    if (oppSpawnFlag == 1) {
        oppSpawnFlag = 2;
        startSequence(spawnOneOpponent());
    }
    cameraHold();
    timeWarning();

    Vehicle* me = playerCar();
    if (opponentBackPointer && me) {
        auto* target = targetOpponent ? targetOpponent->getComponent<Opponent>() : nullptr;
        bool behind = target && target->transform().position().z < me->transform().position().z &&
                      target->health > 0;
        opponentBackPointer->setActive(behind);
        if (behind) {
            Vec3 p = opponentBackPointer->transform().position();
            opponentBackPointer->transform().setPosition({target->transform().position().x, p.y, p.z});
        }
    }

    if (winFlag == 1 && me) {
        inputVertical = 1;
        if (directionalLight) {
            Vec3 e = directionalLight->transform().eulerAngles();
            directionalLight->transform().setEulerAngles({e.x, me->transform().eulerAngles().y, e.z});
        }
        if (_camera) _camera->transform().translate({0, 0, -0.002f}, engine::Space::Self);
    }
}

}  // namespace bendway
