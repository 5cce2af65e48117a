/*
 * Start caches the lean states, and Update eases inputSteer towards twice the race's steering, or
 * upright when there is no race.
 */
#include "game/vehicles/looks/AnimationPlaying.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/looks/RiderClips.h"

namespace bendway {

void AnimationPlaying::Start() {
    if (auto* anim = getComponent<engine::Animation>()) setUpLeanStates(*anim, leanLeft, leanRight);
}

void AnimationPlaying::Update() {
    GamePlay* race = GamePlay::agent.get();
    float target = race ? race->inputHorizontal * 2 : 0.0f;
    // The fraction of the gap closed this frame: 0.02 s gives 0.2. Capping it at 1 keeps a long
    // frame from overshooting the target.
    float t = std::clamp(10 * world().time().deltaTime, 0.0f, 1.0f);
    inputSteer = std::clamp(inputSteer + (target - inputSteer) * t, -1.0f, 1.0f);
    setLean(leanLeft, leanRight, inputSteer);
}

}  // namespace bendway
