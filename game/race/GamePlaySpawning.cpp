// Cars entering and leaving the race: the police chase's hidden grid, its
// targets released one at a time with a camera introduction, its traffic,
// the camera on a wrecked car, and the knock-out of the last car.
#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"
// Computer cars are built alongside; bare vehicle records race without them.
#include "game/vehicles/Opponent.h"

namespace bendway {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// The car at a grid place, or none past the end of the grid.
Vehicle* gridCarAt(const GamePlay& race, int index) {
    if (index < 0) return nullptr;
    const std::vector<Vehicle*>& cars = race.gridCars();
    return size_t(index) < cars.size() ? cars[size_t(index)] : nullptr;
}

void showDot(Vehicle& car, bool on) {
    if (car.rankDot) car.rankDot->gameObject().setActive(on);
}

// An element that has never been laid out would be put back on its anchors
// at the next layout: anchor it where its transform already stands.
void anchorWhereItStands(GameObject& element) {
    auto* rect = element.getComponent<engine::RectTransform>();
    engine::Transform* parent = element.transform().parent();
    auto* parentRect =
        parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    engine::Rect area = parentRect->rect();
    engine::Vec2 amin = area.min() + rect->anchorMin() * area.size();
    engine::Vec2 amax = area.min() + rect->anchorMax() * area.size();
    engine::Vec2 reference = amin + (amax - amin) * rect->pivot();
    Vec3 local = element.transform().localPosition();
    rect->setAnchoredPosition(engine::Vec2(local.x, local.y) - reference);
}

}  // namespace

void GamePlay::knockOutLastOne() {
    knockOutFlag = 1;
    SoundBase::play(&SoundBase::checkpoint);
}

void GamePlay::popUpKOLabel() {
    if (!koLabelTemplate) return;
    engine::Vec2 screen = world().ui().screenSize();
    GameObject& label =
        world().pool().take(world(), koLabelTemplate, Vec3(0), engine::Quat(1, 0, 0, 0));
    label.transform().setPosition({screen.x * 0.5f, screen.y * 0.85f, 0});
    if (!gamePlayCanvases.empty() && gamePlayCanvases[0]) {
        label.transform().setParent(&gamePlayCanvases[0]->transform(), true);
        anchorWhereItStands(label);
    }
    label.transform().setLocalScale(label.transform().localScale() * (screen.y / 768.0f));

    auto* text = label.getComponentInChildren<engine::Text>(true);
    if (!text) return;
    Vehicle* me = playerCar();
    if (me && me->isKnockedOut == 1) {
        text->setText("knocked-out");
        text->setColor({1, 0, 0, 1});
    } else {
        // The count was lowered just before: this is the field before the knock-out.
        char words[40];  // any count fits
        std::snprintf(words, sizeof words, "opponent %d knocked-out", totalOpponents + 1);
        text->setText(words);
        text->setColor({0, 1, 0, 1});
    }
}

void GamePlay::hideOpponents() {
    for (Vehicle* car : gridCars()) {
        car->gameObject().setActive(false);
        showDot(*car, false);
        Vec3 p = car->transform().position();
        car->transform().setPosition({p.x, p.y, 1000});
        car->currDistance = 1000;
    }
}

engine::Seq GamePlay::enableSpawningOpponents() {
    co_await engine::wait(3);
    oppSpawnFlag = 1;
}

// Cars these sequences hold across a wait are handles, never raw pointers:
// a car gone meanwhile reads empty, and using it ends the sequence.

engine::Seq GamePlay::spawnOneOpponent() {
    engine::Ref<Vehicle> me = playerCar();
    if (!me) co_return;
    if (targetOpponent) targetOpponent->setActive(false);
    engine::Ref<Vehicle> target = gridCarAt(*this, opponentsTakenDown);
    if (!target) co_return;

    targetOpponent = &target->gameObject();
    target->gameObject().setActive(true);
    Vec3 p = target->transform().position();
    target->transform().setPosition({0, p.y, me->transform().position().z + 100});
    showDot(*target, true);
    int s = spawnCount++;
    if (gameType == GameType::POLICE_CHASE)
        if (auto* rival = dynamic_cast<Opponent*>(target.get())) {
            // Each target takes one more dash of 17 than the one before.
            rival->health = rival->actualHealth = float(17 * s + 34);
        }
    target->lap = me->lap;
    target->speed.z = me->speed.z * 0.9f;
    co_await engine::wait(0.02);

    if (!target || !me) co_return;
    // After its Start has run, so the distance it derived from its place is replaced.
    target->currDistance = me->currDistance + 300;
    target->distance = me->distance + 300;
    co_await engine::wait(1);

    if (!target || !me) co_return;
    engine::Ref<GameObject> cam = _camera ? &_camera->gameObject() : nullptr;
    Vec3 camLocal{0, 0, 0};
    Quat camRotation{1, 0, 0, 0};
    if (cam) {
        camLocal = cam->transform().localPosition();
        camRotation = cam->transform().rotation();
        Vec3 t = target->transform().position();
        engine::Tween::moveTo(*cam, {t.x, cam->transform().position().y + 2, t.z - 8},
                              {.duration = 1});
    }
    me->speedBackUp = me->speed.z;
    speedFlag = 2;
    co_await engine::wait(1);

    if (whiteAlertBg) whiteAlertBg->gameObject().setActive(true);
    co_await engine::wait(2);

    if (cam) engine::Tween::moveTo(*cam, camLocal, {.duration = 1, .local = true});
    co_await engine::wait(1);

    if (me) me->speed.z = me->speedBackUp;
    speedFlag = 0;
    if (cam) cam->transform().setRotation(camRotation);
    if (target && me) target->speed.z = me->speed.z / 2;
}

engine::Seq GamePlay::spawnTraffic() {
    auto& random = world().random();
    for (int i = totalOpponents;; ++i) {
        engine::Ref<Vehicle> me = playerCar();
        engine::Ref<Vehicle> car = gridCarAt(*this, i);
        if (!car || !me) co_return;

        // Off and on again: it joins in a fresh state.
        car->gameObject().setActive(false);
        car->gameObject().setActive(true);
        float x = random.range(minX, maxX);
        int ahead = random.range(-20, 49);
        Vec3 p = car->transform().position();
        car->transform().setPosition({x, p.y, me->transform().position().z + 100 + float(ahead)});
        car->lap = me->lap;
        float pace = me->maxSpeed * random.range(0.2f, 0.4f);
        car->speed.z = pace;
        car->maxSpeed = pace;
        showDot(*car, false);
        if (auto* rival = dynamic_cast<Opponent*>(car.get())) {
            if (rival->healthBar)
                if (engine::Transform* bar = rival->healthBar->transform().parent())
                    bar->gameObject().setActive(false);
            if (rival->pointer) rival->pointer->setActive(false);
        }
        co_await engine::wait(0.02);

        if (!car || !me) co_return;
        int r = random.range(0, 799);
        car->currDistance = me->currDistance + float(r + 700);
        car->distance = me->distance + float(r + 700);
        co_await engine::wait(6);
    }
}

engine::Seq GamePlay::focusDamagedOpponent() {
    engine::Ref<Vehicle> me = playerCar();
    if (!me) co_return;
    engine::Ref<GameObject> cam = _camera ? &_camera->gameObject() : nullptr;
    Quat camRotation = cam ? cam->transform().rotation() : Quat(1, 0, 0, 0);
    Vec3 camLocal = cam ? cam->transform().localPosition() : Vec3(0);

    if (Vehicle* wreck = gridCarAt(*this, opponentsTakenDown)) {
        wreck->speedBackUp = wreck->speed.z;
        wreck->speed.z = 0.3f;
    }
    speedFlag = 3;
    me->speedBackUp = me->speed.z;
    ++opponentsTakenDown;
    if (gameType == GameType::POLICE_CHASE) ++totalDestroyed;
    if (targetIndicator) {
        auto& t = targetIndicator->transform();
        if (t.childCount() > 0)
            if (auto* left = t.child(0)->gameObject().getComponent<engine::UiImage>())
                left->setFillAmount(left->fillAmount() - 0.2f);
    }
    co_await engine::wait(gameType == GameType::POLICE_CHASE ? 2.0 : 1.3);

    if (cam) {
        cam->transform().setRotation(camRotation);
        cam->transform().setLocalPosition(camLocal);
    }
    if (gameType == GameType::POLICE_CHASE) startSequence(showTakeDownPopUp());
    if (me) me->speed.z = me->speedBackUp;
    speedFlag = 0;

    if (opponentsTakenDown >= totalOpponents) co_await celebrateWin(1.5);
    co_await engine::wait(2);

    if (opponentsTakenDown < totalOpponents && gameType == GameType::POLICE_CHASE)
        startSequence(spawnOneOpponent());
}

engine::Seq GamePlay::showTakeDownPopUp() {
    if (!lapPopUpLabel) co_return;
    int left = totalOpponents - opponentsTakenDown;
    char words[POP_UP_CHARACTERS];
    if (left > 0)
        std::snprintf(words, sizeof words, "Takedowns: %d\n%d remaining", opponentsTakenDown, left);
    lapPopUpLabel->setText(left > 0 ? words : "All Takedowns Complete");
    lapPopUpLabel->gameObject().setActive(true);
    co_await engine::wait(3);
    if (lapPopUpLabel) lapPopUpLabel->gameObject().setActive(false);
}

}  // namespace bendway
