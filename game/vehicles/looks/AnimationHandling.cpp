/*
 * Start looks up the Animation, caches its lean states and starts the riding loop, and Update then
 * drives both from the race and the player's car. With no Animation on the object both methods do
 * nothing.
 */
#include "game/vehicles/looks/AnimationHandling.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/looks/RiderClips.h"

namespace bendway {

void AnimationHandling::Start() {
    anim = getComponent<engine::Animation>();
    if (!anim) return;
    if (leftRightAnimation) setUpLeanStates(*anim, leanLeft, leanRight);
    initialAnimSpeed = 0.7f;
    startRiding(*anim, initialAnimSpeed);
}

void AnimationHandling::Update() {
    if (!anim) return;
    GamePlay* race = GamePlay::agent.get();
    if (leftRightAnimation && race) {
        // A lap race's steering is gentler than the other modes'.
        inputSteer = race->inputHorizontal * (race->gameType == GameType::LAP_RACE ? 2.0f : 6.0f);
        setLean(leanLeft, leanRight, inputSteer);
    }
    // Fetched afresh each frame, and a model without a riding state still gets its lean above.
    engine::AnimationState* riding = anim->state(RIDING_STATE);
    if (!riding) return;
    Vehicle* player = GamePlay::playerCar();
    bool stopped =
        !race || race->isPaused == 1 || race->raceStatus == RaceStatus::NOT_STARTED || !player;
    // Zero holds the loop where it is, so the rider carries on from the same pose after a pause.
    riding->speed = stopped ? 0.0f : player->speed.z;
}

}  // namespace bendway
