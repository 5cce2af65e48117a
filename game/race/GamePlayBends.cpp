// Bends: applying a scheduled bend with its warning signs, and easing it out
// as the car drives through, with the sideways drift and the sky scroll.
#include <algorithm>

#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

using engine::GameObject;
using engine::Vec3;

void GamePlay::setBend() {
    float x = 0;
    if (bendAngle < 0) {
        x = maxX + 2;
        bend = (bendAngle + 90) / 40;
    } else if (bendAngle > 0) {
        x = minX - 2;
        bend = (bendAngle - 90) / 40;
    }
    bend = bend > 0 ? 1.0f : -1.0f;
    if (controller) {
        controller->horizontalAmount = bend;
        controller->verticalAmount = 0.01f;
    }

    Vehicle* me = playerCar();
    if (!signBoardTemplate || !me) return;
    float D = me->distance;
    float a = bendStartDistance - D;
    float b = bendEndDistance - D;
    // Signs on the +x side face back across the road.
    engine::Quat rotation = x > 0 ? engine::eulerToQuat({0, 180, 0}) : engine::Quat(1, 0, 0, 0);
    auto& w = world();
    engine::Transform* parent = signBoardsParent ? &signBoardsParent->transform() : nullptr;
    auto place = [&](float z) {
        trackPool.take(w, signBoardTemplate, {x, 0, z}, rotation, parent);
    };

    float middle = (a + 100 + b) / 2;
    place(middle);
    int k = int(b - a);
    if (int count = signPairs(b - a); count > 0) {
        float step = (b + 100 - a) / float(k / 25);
        for (int i = 1; i <= count; ++i) {
            place(middle + step * float(i));
            place(middle - step * float(i));
        }
    }
}

int GamePlay::signPairs(float bendLength) {
    int k = int(bendLength);
    return k >= 50 ? k / 50 : 0;
}

void GamePlay::easeBend() {
    Vehicle* me = playerCar();
    if (!me || !controller) return;
    float D = me->distance;
    float S = bendStartDistance;
    float E = bendEndDistance;
    float v = me->speed.z;
    float& B = controller->horizontalAmount;
    float sky = 0;  // sideways sky scroll of this step

    // Share of the bend still ahead; a bend of no length is already behind.
    auto left = [&]() { return E - S != 0 ? (E - D) / (E - S) : -1.0f; };
    auto nextBend = [&]() {
        if (MapManager::agent) MapManager::agent->loadNextBend();
        controller->horizontalOffset = bendStartDistance - D;
        B = bend;
    };
    bool drive = raceStatus == RaceStatus::RACING && winFlag == 0;

    if (S - D > 0) {
        controller->horizontalOffset = S - D;
        return;
    }

    bool step5 = false;
    bool step4 = false;
    if (bend > 0) {
        bend = -v / 50;
        sky += v / 1000;
        if (bend <= 0) {
            bend = 0;
            step5 = true;
        }
    } else if (bend == 0) {
        if (B > 0) {
            B = left();
            sky += v / 1000;
            if (drive) driftPlayer(+1);
            // A car that lands exactly on the bend's end has passed it too;
            // otherwise an amount of exactly 0 would stop the schedule for good.
            if (B <= 0) nextBend();
        }
        step4 = bend < 0;
        step5 = bend == 0;
    } else {
        step4 = true;
    }

    if (step4) {
        bend = v / 50;
        sky -= v / 1000;
        if (bend > 0) bend = 0;
    } else if (step5 && B < 0) {
        B = -left();
        sky -= v / 1000;
        if (drive) driftPlayer(-1);
        if (B >= 0) nextBend();
    }

    if (skyMaterial) skyMaterial->textureOffset.x += sky;
}

void GamePlay::driftPlayer(float direction) {
    Vehicle* me = playerCar();
    if (!me) return;
    float t = 0;
    if (me->maxSpeed != 0)
        t = std::clamp(world().time().deltaTime * 4 * (me->speed.z / me->maxSpeed), 0.0f, 1.0f);
    Vec3 p = me->transform().position();
    me->transform().setPosition({p.x + direction * handlingMultiplier * t, p.y, p.z});
}

void GamePlay::setPointer(GameObject& target) {
    if (!pointer) return;
    auto& t = pointer->transform();
    t.setPosition(target.transform().position() + Vec3(0, 2, 0));
    t.setParent(&target.transform(), true);
}

}  // namespace bendway
