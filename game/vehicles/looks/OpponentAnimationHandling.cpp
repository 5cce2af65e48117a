/*
 * Update turns the road's bend into a wanted lean in inputHorizontal, then eases inputSteer
 * towards it and poses the lean states. The riding loop is switched separately, by race status
 * alone. Without an Animation nothing runs.
 */
#include "game/vehicles/looks/OpponentAnimationHandling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldBend.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/looks/RiderClips.h"

namespace bendway {

void OpponentAnimationHandling::Start() {
    anim = getComponent<engine::Animation>();
    if (!anim) return;
    if (leftRightAnimation) setUpLeanStates(*anim, leanLeft, leanRight);
    initialAnimSpeed = 0.7f;
    startRiding(*anim, initialAnimSpeed);
}

void OpponentAnimationHandling::Update() {
    if (!anim) return;
    GamePlay* race = GamePlay::agent.get();
    if (leftRightAnimation) {
        // When there is no bend to read, or the car is not yet past its offset, inputHorizontal
        // keeps its last value.
        engine::WorldBend* bend = race ? race->controller.get() : nullptr;
        // Only a car out where the road already curves reads the bend.
        if (bend && transform().position().z > bend->horizontalOffset)
            inputHorizontal = -bend->horizontalAmount;
        if (inputHorizontal > -STRAIGHT_BELOW && inputHorizontal < STRAIGHT_BELOW)
            inputHorizontal = 0;
        // At 0.02 s a frame this closes 0.04 of the gap, a slow lean; the cap at 1 prevents
        // overshoot on long frames.
        float t = std::clamp(2 * world().time().deltaTime, 0.0f, 1.0f);
        inputSteer = std::clamp(inputSteer + (inputHorizontal - inputSteer) * t, -1.0f, 1.0f);
        setLean(leanLeft, leanRight, inputSteer);
    }
    if (engine::AnimationState* riding = anim->state(RIDING_STATE))
        riding->speed = race && race->raceStatus != RaceStatus::NOT_STARTED ? 0.7f : 0.0f;
}

}  // namespace bendway
