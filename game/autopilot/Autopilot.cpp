#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/RaceControls.h"
#include "game/race/GamePlay.h"
#include "game/scenes/CrashPanel.h"
#include "game/scenes/HelpPanel.h"
#include "game/scenes/RaceButtons.h"
#include "game/services/AdCards.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/looks/OppTextureManager.h"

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

// A replay has no scripted backend: what the autopilot played is in its
// tape already, so the autopilot keeps its hands off.
ScriptedInput* Autopilot::input() {
    return world().input().scripted();
}

void Autopilot::Awake() {
    fuel_.reserve(16);
    nitro_.reserve(16);
    cars_.reserve(64);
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

void Autopilot::readTraffic() {
    cars_.clear();
    GamePlay* race = GamePlay::agent.get();
    Player* me = GamePlay::player.get();
    if (!race || !me) return;
    Vec3 at = me->transform().position();
    myX_ = at.x, myZ_ = at.z;
    myHalfWidth_ = halfWidth(me->gameObject(), 0.7f);
    if (!race->opponentsParent) return;
    for (engine::Transform* t : race->opponentsParent->transform().children()) {
        GameObject& car = t->gameObject();
        if (!car.activeInHierarchy()) continue;
        Vec3 p = t->position();
        float dz = p.z - at.z;
        const bool target = isTarget(*race, car);
        // A target that fell behind is waited for.
        if (dz < (target ? -TARGET_BEHIND : -4) || dz > LOOK_AHEAD) continue;
        cars_.push_back({p.x, dz, halfWidth(car, 1), target});
    }
}

float Autopilot::laneCost(float lane) const {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return 0;
    float cost = 2 * std::abs(lane - myX_) + 0.4f * std::abs(lane);

    for (const Car& car : cars_) {
        float reach = car.halfWidth + myHalfWidth_ + margin;
        float nearness = 1 - std::max(car.dz, 0.0f) / LOOK_AHEAD;
        if (car.chased) {
            // The nearer the lane to the ramming line, the better.
            cost -= 80 * nearness * std::max(0.0f, 1 - std::abs(rammingLane(car) - lane) / reach);
            continue;
        }
        // In the lane itself.
        if (std::abs(car.x - lane) < reach) cost += 100 * nearness;
        // Alongside or just ahead, between the car and the lane: the way is shut.
        bool between = (car.x - myX_) * (car.x - lane) < 0 || std::abs(car.x - myX_) < reach;
        if (car.dz < 18 && between && std::abs(lane - myX_) > 0.5f) cost += 60 * nearness;
    }

    float fuel = race->fuel;
    float fuelWish = fuel < LOW_FUEL ? 40 * (1 - fuel / LOW_FUEL) + 15 : 0;
    auto wish = [&](const std::vector<engine::Ref<GameObject>>& items, float bonus) {
        for (const auto& item : items) {
            if (!item || !item->activeInHierarchy()) continue;
            Vec3 p = item->transform().position();
            float dz = p.z - myZ_;
            if (dz < 2 || dz > PICK_UP_AHEAD) continue;
            if (std::abs(p.x - lane) < 1.2f) cost -= bonus;
        }
    };
    if (fuelWish > 0) wish(fuel_, fuelWish);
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

// ---- the modes ---------------------------------------------------------------

bool Autopilot::isTarget(const GamePlay& race, const GameObject& car) {
    const auto* opp = car.getComponent<Opponent>();
    if (!opp || opp->type != 0 || opp->health <= 0) return false;
    if (race.gameType == GameType::POLICE_CHASE) return true;
    if (race.gameType != GameType::SMASH_AND_CRASH) return false;
    const auto* looks = car.getComponent<OppTextureManager>();
    return looks && looks->number == race.targetColor;
}

float Autopilot::rammingLane(const Car& target) const {
    // Alongside: turn into it.
    if (target.dz < 3) return target.x;
    // Ahead: line up beside it on the side the car is already on.
    const float apart = target.halfWidth + myHalfWidth_ + 0.4f;
    const float side = myX_ < target.x ? -1.0f : 1.0f;
    const float lane = target.x + side * apart;
    // No room on that side of the road: the other side.
    return std::abs(lane) > LANES.back() ? target.x - side * apart : lane;
}

void Autopilot::holdFire(ScriptedInput& in, const GamePlay& race) {
    bool want = false;
    if (race.gameType == GameType::SHOOTING && race.raceStatus == RaceStatus::RACING)
        for (const Car& car : cars_)
            if (car.dz > 2) want = true;
    if (want == firing_) return;
    if (want)
        in.pressKey(keyOf(controls::FIRE));
    else
        in.releaseKey(keyOf(controls::FIRE));
    firing_ = want;
}

void Autopilot::paceTarget(ScriptedInput& in, const GamePlay& race) {
    // Off the throttle while a target is behind, so it comes alongside, and
    // in the shooting race, where running into a car ends the run, while one
    // is close ahead in the car's way; braking too while still fast, never
    // so far as to reverse. Full throttle otherwise.
    bool wait = false;
    for (const Car& car : cars_) {
        if (car.chased && car.dz < -1) wait = true;
        const bool inTheWay = std::abs(car.x - myX_) < car.halfWidth + myHalfWidth_ + margin;
        if (race.gameType == GameType::SHOOTING && inTheWay && car.dz > 0 && car.dz < SHOOTING_GAP)
            wait = true;
    }
    const Player* me = GamePlay::player.get();
    const int want = !wait ? 1 : me && me->speed.z > me->maxSpeed * 0.4f ? -1 : 0;
    setPedal(in, want);
}

void Autopilot::setPedal(ScriptedInput& in, int want) {
    if (want == pedal_) return;
    if (engine::isPhone(world().platform())) {
        // A phone has a throttle button and no brake: a finger held on it.
        if (!throttleButton_) throttleButton_ = world().find(scenes::THROTTLE_BUTTON);
        GameObject* button = throttleButton_.get();
        if (pedal_ > 0) in.endTouch(THROTTLE_FINGER, throttleAt_);
        if (want > 0 && button && button->activeInHierarchy()) {
            world().ui().layout();
            throttleAt_ = engine::Vec2(button->transform().position());
            in.beginTouch(THROTTLE_FINGER, throttleAt_);
        }
    } else {
        if (pedal_ > 0) in.releaseKey(keyOf(controls::THROTTLE));
        if (pedal_ < 0) in.releaseKey(keyOf(controls::BRAKE));
        if (want > 0) in.pressKey(keyOf(controls::THROTTLE));
        if (want < 0) in.pressKey(keyOf(controls::BRAKE));
    }
    pedal_ = want;
}

// ---- steering ------------------------------------------------------------------

Key Autopilot::keyOf(const char* action) const {
    const engine::ActionBinding* a = world().input().config().action(action);
    return a && !a->keys.empty() ? a->keys.front() : Key::None;
}

void Autopilot::hold(ScriptedInput& in, int direction) {
    if (direction == held_) return;
    if (held_ < 0) in.releaseKey(keyOf(controls::STEER_LEFT));
    if (held_ > 0) in.releaseKey(keyOf(controls::STEER_RIGHT));
    if (direction < 0) in.pressKey(keyOf(controls::STEER_LEFT));
    if (direction > 0) in.pressKey(keyOf(controls::STEER_RIGHT));
    held_ = direction;
}

void Autopilot::click(ScriptedInput& in, GameObject& button) {
    auto* rect = button.getComponent<engine::RectTransform>();
    if (!rect) return;
    world().ui().layout();  // a panel shown this step has no place yet
    auto corners = rect->worldCorners();
    Vec3 mid = (corners[0] + corners[2]) * 0.5f;
    in.moveMouse({mid.x, mid.y});
    in.pressMouse();
    clickFrame_ = 0;
}

bool Autopilot::closePanels(ScriptedInput& in) {
    if (clickFrame_ >= 0) {
        // A click is a press and, a step later, a release over the button.
        if (++clickFrame_ >= 2) {
            in.releaseMouse();
            clickFrame_ = -1;
        }
        return true;
    }
    if (!panelLooked_) {
        // Looked for once: the panels are built with the race scene.
        panelLooked_ = true;
        GameObject* canvas = world().find(scenes::CRASH_CANVAS);
        engine::Transform* panel = canvas ? canvas->transform().find(scenes::CRASH_PANEL) : nullptr;
        engine::Transform* box = panel ? panel->find(scenes::BUTTON_BOX) : nullptr;
        engine::Transform* resume = box ? box->find(scenes::RESUME_BUTTON) : nullptr;
        crashPanel_ = panel ? &panel->gameObject() : nullptr;
        resumeButton_ = resume ? &resume->gameObject() : nullptr;
        GamePlay* race = GamePlay::agent.get();
        engine::Transform* close =
            race && race->helpAlert ? race->helpAlert->transform().find(scenes::HELP_CLOSE_BUTTON)
                                    : nullptr;
        helpCloseButton_ = close ? &close->gameObject() : nullptr;
    }
    // An ad card covers everything: wait for its close control, then close it.
    if (AdsHandler* ads = AdsHandler::instance.get()) {
        auto* cards = ads->gameObject().getComponent<AdCards>();
        if (cards && (cards->showing(AdKind::interstitial) || cards->showing(AdKind::rewarded))) {
            if (GameObject* close = cards->closeButton()) click(in, *close);
            return true;
        }
    }
    if (crashPanel_ && crashPanel_->activeInHierarchy() && resumeButton_) {
        click(in, *resumeButton_);
        return clickFrame_ == 0;
    }
    GamePlay* race = GamePlay::agent.get();
    GameObject* help = race ? race->helpAlert.get() : nullptr;
    if (!help || !help->activeInHierarchy()) {
        helpClosed_ = false;
        return false;
    }
    // Read once it has popped up, as a player would, then closed once.
    if (helpClosed_ || engine::Tween::count(*help) > 0 || !helpCloseButton_) return false;
    click(in, *helpCloseButton_);
    helpClosed_ = clickFrame_ == 0;
    return helpClosed_;
}

void Autopilot::Update() {
    ScriptedInput* in = input();
    if (!in) return;
    if (!throttle_) {
        setPedal(*in, 1);
        throttle_ = pedal_ == 1;
    }
    if (closePanels(*in)) return;
    GamePlay* race = GamePlay::agent.get();
    if (race && race->raceStatus == RaceStatus::RACING) {
        if (!pickUpsFound_) collectPickUps();
        readTraffic();
        centre = chooseLane();
        holdFire(*in, *race);
        paceTarget(*in, *race);
    }
    // The keyboard axis ramps; keep it near the wanted value by holding a key
    // while it is short of it and letting go once it is there.
    float axis = world().input().getAxis(controls::STEERING);
    float want = wantedSteering();
    if (want > axis + tolerance)
        hold(*in, 1);
    else if (want < axis - tolerance)
        hold(*in, -1);
    else
        hold(*in, 0);
}

}  // namespace bendway
