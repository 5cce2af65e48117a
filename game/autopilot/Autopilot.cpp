#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::Key;
using engine::ScriptedInput;

ScriptedInput* Autopilot::input() {
    engine::Input& in = world().input();
    if (!in.scripted()) in.setBackend(std::make_unique<ScriptedInput>());
    return in.scripted();
}

void Autopilot::Awake() {
    input();
}

float Autopilot::wantedSteering() const {
    GamePlay* race = GamePlay::agent.get();
    Player* car = GamePlay::player.get();
    if (!race || !car) return 0;
    float x = car->transform().position().x;
    float steer = -gain * (x - centre);
    // Inside a bend the road pushes the car towards the side of the bend's
    // amount; lean the other way while it lasts.
    float d = car->distance;
    bool inBend = race->bend == 0 && race->controller && d >= race->bendStartDistance &&
                  d <= race->bendEndDistance;
    if (inBend) {
        float amount = race->controller->horizontalAmount;
        if (amount > 0) steer -= bendLean;
        if (amount < 0) steer += bendLean;
    }
    return std::clamp(steer, -1.0f, 1.0f);
}

void Autopilot::hold(ScriptedInput& in, int direction) {
    if (direction == held_) return;
    if (held_ < 0) in.releaseKey(Key::Left);
    if (held_ > 0) in.releaseKey(Key::Right);
    if (direction < 0) in.pressKey(Key::Left);
    if (direction > 0) in.pressKey(Key::Right);
    held_ = direction;
}

void Autopilot::Update() {
    ScriptedInput* in = input();
    if (!in) return;
    if (!throttle_) {
        in->pressKey(Key::Up);
        throttle_ = true;
    }
    // The keyboard axis ramps; keep it near the wanted value by holding a key
    // while it is short of it and letting go once it is there.
    float axis = world().input().getAxis("Horizontal");
    float want = wantedSteering();
    if (want > axis + tolerance)
        hold(*in, 1);
    else if (want < axis - tolerance)
        hold(*in, -1);
    else
        hold(*in, 0);
}

}  // namespace bendway
