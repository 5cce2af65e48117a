/*
 * Throws a wreck along a parabola fixed at the start of the roll. rollRight and rollLeft choose
 * the sideways speed, then activate() sets the rise, fits the curve and raises rollFlag. From then
 * on Update steps x each frame, reads the height off the curve and turns the body. The first fall
 * below the road calls land() and, in the same frame, explode(), which ends the flight and clears
 * the bounce count.
 */
#include "game/vehicles/RollOn.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Opponent.h"

namespace bendway {

using engine::Vec3;

namespace {

constexpr int SOUND_EFFECTS_OFF = 2;

// Smash and crash and shooting throw wrecks twice as far and let them drift
// back with the road.
bool smashMode() {
    // With no race controller the shorter throw applies.
    return GamePlay::agent && isSmashMode(GamePlay::agent->gameType);
}

float det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

void RollOn::Start() {
    rollFlag = false;
    if (debugFlag && explosion)
        world().instantiate(explosion, {0, 0, -10}, engine::Quat(1, 0, 0, 0));
    debugFlag = false;
    speedX = 0.06f;
    speedY = 0.03f;

    // At the origin, the position of a shadow that moves with the car equals its offset from the
    // car. explode() adds that offset back to put the shadow in place.
    const Vec3 at = transform().position();
    transform().setPosition({0, 0, 0});
    if (shadow) shadowOrgPosition = shadow->transform().position();
    transform().setPosition(at);

    isInAir = 0;
    bounceCount = 0;
    if (auto* source = getComponent<engine::AudioSource>())
        source->volume =
            keys::readInt(world().prefs(), keys::OPTION4, 0) == SOUND_EFFECTS_OFF ? 0.0f : 1.0f;
}

void RollOn::rollRight() {
    // Must be set before activate(), whose setArc() reads it.
    speedX = smashMode() ? 0.2f : 0.1f;
    activate();
}

void RollOn::rollLeft() {
    speedX = smashMode() ? -0.2f : -0.1f;
    activate();
}

void RollOn::activate() {
    speedY = 0.15f;
    setArc();
    isInAir = 0;
    prevPosition = transform().position();
    rollFlag = true;
}

// From the ground at speedX 0.1 and speedY 0.15 the arc peaks 3.75 up after 2.5 units and is down
// again after 5; at speedX 0.2 it is twice as wide and equally high.
void RollOn::setArc() {
    const Vec3 p = transform().position();
    x1 = p.x;
    y1 = p.y;
    x2 = x1 + 25 * speedX;
    y2 = y1 + 25 * speedY;
    x3 = x1 + 50 * speedX;
    y3 = y1;
    // Cramer's rule on rows (x², x, 1).
    Coef = det3(x1 * x1, x1, 1, x2 * x2, x2, 1, x3 * x3, x3, 1);
    // The division needs three different x values, and so a speedX other than 0.
    A = det3(y1, x1, 1, y2, x2, 1, y3, x3, 1) / Coef;
    B = det3(x1 * x1, y1, 1, x2 * x2, y2, 1, x3 * x3, y3, 1) / Coef;
    C = det3(x1 * x1, x1, y1, x2 * x2, x2, y2, x3 * x3, x3, y3) / Coef;
}

void RollOn::Update() {
    const float d = smashMode() ? -0.1f : 0.0f;
    if (rollFlag) {
        Vec3 p = transform().position();
        // At 60 frames a second the time factor is 1, so speedX 0.1 gives 0.09 a frame and a
        // 5-unit arc lasts about 56 frames.
        xOfArrow = p.x + speedX * 0.9f * (world().time().deltaTime * 60.0f);
        yOfArrow = A * xOfArrow * xOfArrow + B * xOfArrow + C;
        p = {xOfArrow, yOfArrow, p.z + d};
        transform().setPosition(p);
        if (shadow) shadow->transform().setPosition({p.x, 0.01f, p.z});

        if (body) {
            // The spin follows the sideways step: 175 * 0.09 = 15.75 a frame normally, 100 * 0.18
            // = 18 on the wide throw.
            const float k = smashMode() ? 100.0f : 175.0f;
            const engine::Quat q = transform().rotation();
            body->transform().rotate(Vec3(q.x, q.y, q.z - k * (p.x - prevPosition.x)),
                                     engine::Space::Self);
        }

        // The car must first have risen above 0, so a start at road level is not taken for a
        // landing.
        if (p.y > 0 && isInAir == 0) isInAir = 1;
        if (p.y < 0 && isInAir == 1) land();

        const float h = (yOfArrow + 5) / -7 + 1;
        if (debugFlag) world().log().line(std::to_string(h));

        if (std::abs(speedY) < 0.015f) {
            rollFlag = false;
            Vec3 q = transform().position();
            transform().setPosition({q.x, q.y, -1});
            if (body) body->transform().setRotation(engine::Quat(1, 0, 0, 0));
        }
        // h passes 1.5 once the height is under -8.5, as (-8.5 + 5) / -7 + 1 = 1.5.
        if (h > 1.5f || bounceCount > 0) explode();
        prevPosition = transform().position();
    }
    if (exp) exp->transform().setPosition(exp->transform().position() + Vec3(0, 0, -d));
}

void RollOn::land() {
    isInAir = 0;
    bounceCount += 1;
    // The wreck the camera watched gets its speed back.
    if (GamePlay* race = GamePlay::agent.get(); race && race->targetOpponent)
        if (auto* car = race->targetOpponent->getComponent<Vehicle>())
            car->speed.z = car->speedBackUp;
    speedX *= 0.8f;
    speedY *= 0.75f;
    // Only the wide throw is loud enough: 0.2 * 0.8 = 0.16 passes, 0.1 * 0.8 = 0.08 does not.
    if (std::abs(speedX) > 0.09f)
        if (auto* source = getComponent<engine::AudioSource>(); source && blast)
            source->playOneShot(blast);
    setArc();
}

void RollOn::explode() {
    rollFlag = false;
    // Kept before the car is moved to z -1, so the explosion appears where it came down.
    const Vec3 p = transform().position();
    if (explosion) exp = world().pool().take(world(), explosion, p, engine::Quat(1, 0, 0, 0));
    transform().setPosition({p.x, p.y, -1});
    if (shadow) shadow->transform().setPosition(transform().position() + shadowOrgPosition);
    // A count left above 0 would explode the next throw on its first frame.
    bounceCount = 0;
    if (smashMode())
        if (auto* car = getComponent<Opponent>()) car->hideVehicle();
}

}  // namespace bendway
