// The per-step race loop: clock, scrolling road, input, camera.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/controls/RaceControls.h"
#include "game/race/GamePlay.h"
#include "game/race/ThemeHolder.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Advances the race by one step: clock, road, input, camera, standings, bends, then the rules of
// the mode. The order matters, because the mode rules come last and overwrite the steering,
// throttle and camera rotation that setInputs and rollCamera have just written. Driving is shown
// by sliding the road segments and the lap arch back by the car's speed, and segments far enough
// behind are swapped for new ones in front. While isPaused is 1 none of this runs, so clock and
// road stand still together.
void GamePlay::Update() {
    auto& w = world();
    if (w.platform() == engine::Platform::Dev) Monitor::shouldFire = true;
    if (isPaused == 1) return;

    Vehicle* me = playerCar();
    float dt = w.time().deltaTime;

    if (raceStatus == RaceStatus::RACING || raceStatus == RaceStatus::OVER) {
        if (isLapRace(gameType) || gameType == GameType::SHOOTING) {
            gameTime += dt;
        } else if ((gameType == GameType::POLICE_CHASE || gameType == GameType::SMASH_AND_CRASH) &&
                   winFlag == 0) {
            // The countdown stops at a win. Otherwise, with 0.01 s left and a step of 0.02 s, it
            // reaches -0.01, is put back to 0 and the car is knocked out. A clock at exactly 0
            // lasts one more step.
            gameTime -= dt;
            if (gameTime < 0) {
                gameTime = 0;
                if (me) me->isKnockedOut = 1;
            }
        }
    }

    if (raceStatus != RaceStatus::NOT_STARTED) moveRoads();
    // Once the race is over the inputs keep their last values, unless a mode rule below changes
    // them.
    if (raceStatus != RaceStatus::OVER) setInputs();

    setCamera();
    setRanks();
    checkWhetherReached();
    if (isLapRace(gameType) || isSmashMode(gameType) ||
        (gameType == GameType::POLICE_CHASE && raceStatus != RaceStatus::NOT_STARTED))
        easeBend();
    rollCamera();
    if (gameType == GameType::POLICE_CHASE && raceStatus != RaceStatus::NOT_STARTED) manageHPType();
    if (gameType == GameType::SMASH_AND_CRASH) manageSmashAndCrash();
    if (gameType == GameType::SHOOTING) manageShooting();
}

// The axes win over the buttons: any axis movement clears isRemote, which then stays off until
// something sets it again. The tilt and button branches write only the steering and leave
// inputVertical as it was.
void GamePlay::setInputs() {
    auto& input = world().input();
    float h = input.getAxis(controls::STEERING);
    float v = input.getAxis(controls::PEDALS);
    bool useButtons = false;
    if (h != 0 || v != 0) {
        isRemote = false;
    } else if (isRemote) {
        useButtons = true;
    }

    if (!useButtons && !engine::isPhone(world().platform())) {
        inputHorizontal = h * (gameType == GameType::LAP_RACE ? 1.33f : 2.0f);
        inputVertical = v;
        if (v > 0) inputFlag = 1;
    } else if (control_type == CONTROLS_TYPE::Tilt) {
        // Tilts within 0.01 of level count as none, so a phone held almost still does not steer. A
        // tilt of 0.3 gives 0.6.
        float x = input.acceleration().x;
        inputHorizontal = (x > 0.01f || x < -0.01f) ? x * 2 : 0;
    } else {
        // Steering builds up by a fixed amount per step, not per second. From 0 a held button
        // takes 15 steps to pass 1, ending near 1.05; after release it loses 0.1 a step and stops
        // at 0 without crossing over.
        if (inputRLButtons == 1 && inputHorizontal < 1) {
            inputHorizontal += 0.07f;
        } else if (inputRLButtons == -1 && inputHorizontal > -1) {
            inputHorizontal -= 0.07f;
        } else if (inputRLButtons == 0) {
            if (inputHorizontal > 0)
                inputHorizontal = std::max(0.0f, inputHorizontal - 0.1f);
            else if (inputHorizontal < 0)
                inputHorizontal = std::min(0.0f, inputHorizontal + 0.1f);
        }
    }

    if (gameType == GameType::SHOOTING && inputFlag == 0) inputVertical = 1;

    // Only the player's own throttle dismisses the goal: the shooting race's
    // held one would hide it before it is read.
    if (raceStatus == RaceStatus::RACING && inputVertical > 0 && inputFlag == 1 && lapPopUpLabel &&
        lapPopUpLabel->gameObject().activeSelf() && lapPopUpFlag == 1)
        lapPopUpLabel->gameObject().setActive(false);
}

void GamePlay::setCamera() {
    if (!_camera) return;
    Vehicle* me = playerCar();
    float dt = world().time().deltaTime;
    // The limits test the view set in the previous step, so it can pass 65 or 70 by one step's
    // change. zoomValue gains 4.8 a second under throttle and loses 6 without it.
    if (raceStatus != RaceStatus::NOT_STARTED && inputFlag == 1) {
        if (inputVertical > 0 && _camera->fieldOfView < 70)
            zoomValue += dt * 0.08f * 60;
        else if (inputVertical <= 0 && _camera->fieldOfView > 65)
            zoomValue -= dt * 0.1f * 60;
    }
    // A car with no top speed yet would make the view infinitely wide.
    float top = me ? me->maxSpeed : 0.0f;
    // The zoom counts relative to top speed: with a top speed of 2, a zoomValue of 0.5 gives 67.5
    // degrees, and 70 is reached at half the top speed.
    _camera->fieldOfView = top > 0 ? zoomValue / top * 10 + 65 : 65;
}

void GamePlay::rollCamera() {
    if (!_camera) return;
    auto& t = _camera->transform();
    Quat current = t.rotation();
    // Keeps the pitch, drops the yaw and leans against the steering. The parts are not of unit
    // length, which nlerp corrects. With a step of 0.02 s the camera covers a tenth of the way, so
    // the lean follows smoothly.
    targetRotation = Quat(current.w, current.x, 0, -0.1f * inputHorizontal);
    t.setRotation(engine::nlerp(current, targetRotation, world().time().deltaTime * 5));
}

void GamePlay::moveRoads() {
    Vehicle* me = playerCar();
    if (!me) return;
    // The speed is used as track units per step, without the step time.
    float v = me->speed.z;
    for (auto* o : {road_111.get(), road_222.get(), road_333.get(), lapArch.get()}) {
        if (!o) continue;
        Vec3 p = o->transform().position();
        o->transform().setPosition({p.x, p.y, p.z - v});
    }

    if (lapArch && lapArch->transform().position().z <= -10) {
        Vec3 p = lapArch->transform().position();
        // Placed with the old nextLapEnd, which moves on afterwards. With laps of 1000, nextLapEnd
        // 2000 and distance 1010, the arch goes to 990 ahead and nextLapEnd becomes 3000.
        lapArch->transform().setPosition({p.x, p.y, float(nextLapEnd) - me->distance});
        nextLapEnd += lapLength;
        ++targetLap;
        if (me->lap == totalLaps) {
            if (startArch) startArch->setActive(false);
            if (finishArch) finishArch->setActive(true);
        }
    }

    // The three segments form a ring, each following the one named second. The references see a
    // replacement at once, so a segment recycled later in the same step lines up with the new
    // piece.
    recycle(road_111, road_333);
    recycle(road_222, road_111);
    recycle(road_333, road_222);

    if (ThemeHolder::agent && roadBlockNumber == int(ThemeHolder::agent->roadTemplates.size()))
        roadBlockNumber = 0;
}

void GamePlay::recycle(engine::Ref<GameObject>& segment, const engine::Ref<GameObject>& inFront) {
    if (!segment || !inFront || !ThemeHolder::agent) return;
    const auto& templates = ThemeHolder::agent->roadTemplates;
    if (templates.empty()) return;
    float depth = segmentDepth(*segment);
    // A segment of depth 400 is replaced once its position is beyond 400 behind the origin.
    if (segment->transform().position().z >= -(depth / 2 + 200)) return;

    auto& w = world();
    trackPool.release(*segment);
    const engine::Template& t = templates[size_t(roadBlockNumber) % templates.size()];
    ++roadBlockNumber;
    Vec3 front = inFront->transform().position();
    // The piece in front sets the spacing: at z 100 with depth 400, the new one goes to 499.7. The
    // 0.3 makes pieces of equal depth overlap slightly instead of leaving a gap.
    segment = &trackPool.take(w, t, {front.x, front.y, front.z - 0.3f + segmentDepth(*inFront)},
                              Quat(1, 0, 0, 0));
}

}  // namespace bendway
