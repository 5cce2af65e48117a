#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePlay.h"
#include "game/scenes/CrashPanel.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::GameObject;
using engine::Key;
using engine::ScriptedInput;
using engine::Vec3;

namespace {

float halfWidth(const GameObject& o, float fallback) {
    const auto* box = o.getComponent<engine::Collider>();
    return box && box->isActiveAndEnabled() ? box->bounds().extents().x : fallback;
}

}  // namespace

ScriptedInput* Autopilot::input() {
    engine::Input& in = world().input();
    if (!in.scripted()) in.setBackend(std::make_unique<ScriptedInput>());
    return in.scripted();
}

void Autopilot::Awake() {
    input();
    fuel_.reserve(16);
    nitro_.reserve(16);
}

void Autopilot::collectPickUps() {
    // The race lays its pick-up sets once at set-up; fuel is hidden when
    // taken and nitro destroyed, so the list only shrinks.
    pickUpsFound_ = true;
    for (auto& o : world().objects()) {
        if (o->compareTag("Fuel")) fuel_.push_back(o.get());
        if (o->compareTag("Nitro")) nitro_.push_back(o.get());
    }
}

float Autopilot::laneCost(float lane) const {
    GamePlay* race = GamePlay::agent.get();
    Player* me = GamePlay::player.get();
    if (!race || !me) return 0;
    Vec3 at = me->transform().position();
    float mine = halfWidth(me->gameObject(), 0.7f);
    float cost = 2 * std::abs(lane - at.x) + 0.4f * std::abs(lane);

    if (race->opponentsParent)
        for (engine::Transform* t : race->opponentsParent->transform().children()) {
            GameObject& car = t->gameObject();
            if (!car.activeInHierarchy()) continue;
            Vec3 p = t->position();
            float dz = p.z - at.z;
            if (dz < -4 || dz > LOOK_AHEAD) continue;
            float reach = halfWidth(car, 1) + mine + margin;
            float nearness = 1 - std::max(dz, 0.0f) / LOOK_AHEAD;
            // In the lane itself.
            if (std::abs(p.x - lane) < reach) cost += 100 * nearness;
            // Alongside or just ahead, between the car and the lane: the way is shut.
            bool between = (p.x - at.x) * (p.x - lane) < 0 || std::abs(p.x - at.x) < reach;
            if (dz < 18 && between && std::abs(lane - at.x) > 0.5f) cost += 60 * nearness;
        }

    float fuel = race->fuel;
    float fuelWish = fuel < LOW_FUEL ? 40 * (1 - fuel / LOW_FUEL) + 15 : 0;
    auto wish = [&](const std::vector<engine::Ref<GameObject>>& items, float bonus) {
        if (bonus <= 0) return;
        for (const auto& item : items) {
            if (!item || !item->activeInHierarchy()) continue;
            Vec3 p = item->transform().position();
            float dz = p.z - at.z;
            if (dz < 2 || dz > PICK_UP_AHEAD) continue;
            if (std::abs(p.x - lane) < 1.2f) cost -= bonus;
        }
    };
    wish(fuel_, fuelWish);
    wish(nitro_, fuel < LOW_FUEL ? 8.0f : 3.0f);
    return cost;
}

float Autopilot::chooseLane() const {
    float best = centre, bestCost = laneCost(centre) - 5;  // the lane it holds wins ties
    for (float lane : LANES) {
        float c = laneCost(lane);
        if (c < bestCost) best = lane, bestCost = c;
    }
    return best;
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

bool Autopilot::resumeAfterCrash(ScriptedInput& in) {
    if (clickFrame_ >= 0) {
        // A click is a press and, a step later, a release over the button.
        if (++clickFrame_ >= 2) {
            in.releaseMouse();
            clickFrame_ = -1;
        }
        return true;
    }
    if (!panelLooked_) {
        // Looked for once: the panel is built with the race scene.
        panelLooked_ = true;
        GameObject* canvas = world().find(scenes::CRASH_CANVAS);
        engine::Transform* panel = canvas ? canvas->transform().find(scenes::CRASH_PANEL) : nullptr;
        engine::Transform* box = panel ? panel->find(scenes::BUTTON_BOX) : nullptr;
        engine::Transform* resume = box ? box->find(scenes::RESUME_BUTTON) : nullptr;
        crashPanel_ = panel ? &panel->gameObject() : nullptr;
        resumeButton_ = resume ? &resume->gameObject() : nullptr;
    }
    if (!crashPanel_ || !crashPanel_->activeInHierarchy() || !resumeButton_) return false;
    auto* rect = resumeButton_->getComponent<engine::RectTransform>();
    if (!rect) return false;
    auto corners = rect->worldCorners();
    Vec3 mid = (corners[0] + corners[2]) * 0.5f;
    in.moveMouse({mid.x, mid.y});
    in.pressMouse();
    clickFrame_ = 0;
    return true;
}

void Autopilot::Update() {
    ScriptedInput* in = input();
    if (!in) return;
    if (!throttle_) {
        in->pressKey(Key::Up);
        throttle_ = true;
    }
    if (resumeAfterCrash(*in)) return;
    GamePlay* race = GamePlay::agent.get();
    if (race && race->raceStatus == 1) {
        if (!pickUpsFound_) collectPickUps();
        centre = chooseLane();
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
