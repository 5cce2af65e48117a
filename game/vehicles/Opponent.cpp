/*
 * Drives a computer car relative to the player's. Each frame OnUpdate refreshes the label, nudges
 * the car back between the road edges and places it on the road, then works out its speed and the
 * rules of the race's mode. The lane timers and the dodge only choose a target and a drift, which
 * moveSideways carries out over the following frames. Cars left behind are used again by rewriting
 * their lap and distances from the player's, and recycleTarget also puts back the material and
 * collider that damageCar took away.
 */
#include "game/vehicles/Opponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/UIFadeOut.h"
#include "game/race/GamePlay.h"
#include "game/state/NameText.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RollOn.h"
#include "game/vehicles/looks/OppTextureManager.h"

namespace bendway {

using engine::GameObject;
using engine::Vec3;

namespace {

void setShown(const engine::Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

void hideParentOf(const engine::Ref<GameObject>& object) {
    if (!object) return;
    if (engine::Transform* parent = object->transform().parent())
        parent->gameObject().setActive(false);
}

}  // namespace

// ---- start ----------------------------------------------------------------

void Opponent::OnStart() {
    GamePlay* race = GamePlay::agent.get();
    const int gameType = race ? race->gameType : 0;
    // Police-chase targets keep the health they were sent out with.
    if (gameType != GameType::POLICE_CHASE || type == 1) health = 100;
    // Kept as the full value: manageHPType divides by it for the health bar, and recycleTarget
    // refills health from it.
    actualHealth = health;

    // sizePointer multiplies this first scale each time; scaling the pointer's current size
    // instead would compound from frame to frame.
    if (pointer) pointerScale = pointer->transform().localScale();
    if (gameType != GameType::POLICE_CHASE) {
        hideParentOf(healthBar);
        setShown(pointer, false);
    }

    if (positionLabel) {
        plBGOriginalScale = positionLabel->transform().localScale();
        int stored = keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
        if (stored != GameType::LAP_RACE && stored != GameType::SHOOTING)
            positionLabel->gameObject().setActive(false);
    }
}

// ---- each frame -------------------------------------------------------------

void Opponent::OnUpdate() {
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    // Every step is relative to the player; without a race or a player
    // there is nothing to drive against.
    if (!race || !me) return;
    if (race->isPaused == 1) return;
    // A smashed or shot car in its roll-over flies on its own; the road
    // placement would pull it back.
    if (isSmashMode(race->gameType))
        if (const RollOn* roll = getComponent<RollOn>(); roll && roll->rollFlag) return;

    // The label and the edge check run before the start too, so cars stand properly placed and
    // named during the countdown; speed and sideways movement wait for the race status to change.
    updateLabel(*race, *me);
    keepOnRoad(*race);
    placeOnRoad();

    if (race->raceStatus != RaceStatus::NOT_STARTED) {
        manageSpeed();
        if (isLapRace(race->gameType) && ++timerDelay > RACE_LANE_FRAMES) {
            timerDelay = 0;
            timerFunction();
        }
        moveSideways();
    }

    if (race->gameType >= GameType::POLICE_CHASE && race->gameType <= GameType::SHOOTING) {
        if (race->gameType == GameType::POLICE_CHASE) manageHPType();
        if (race->gameType == GameType::SMASH_AND_CRASH) manageSCType();
        if (race->gameType == GameType::SHOOTING) manageShootingType();
        // timerDelay also counts for the lap races above, but a game type takes only one of the
        // two branches, so the counts never mix.
        if (++timerDelay > CHASE_LANE_FRAMES) {
            timerDelay = 0;
            timerFunction222();
        }
    }

    manageChasing();
}

// Assigning the digits first replaces whatever out held, so the caller can pass the same string
// every frame and reuse its storage.
void Opponent::positionText(int rank, const std::string& name, std::string& out) {
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, rank).ptr;
    out.assign(digits, end);
    out += ordinalSuffix(rank);
    out += ". ";
    out += name;
}

// n counts the characters of the whole label, rank and suffix included: 7 give 0.6, 8 to 10 give
// 0.85, and anything above 20 stays at 1.75.
float Opponent::plateWidth(int n) {
    if (n < 8) return 0.6f;
    if (n <= 10) return 0.85f;
    if (n <= 12) return 1;
    if (n <= 14) return 1.2f;
    if (n <= 16) return 1.3f;
    if (n <= 18) return 1.5f;
    if (n <= 20) return 1.6f;
    return 1.75f;
}

void Opponent::updateLabel(GamePlay& race, Vehicle& me) {
    if (race.gameType == GameType::SHOOTING)
        labelText_ = name;
    else
        positionText(rank, name, labelText_);
    if (positionLabel && positionLabel->text() != labelText_) positionLabel->setText(labelText_);

    if (race.gameType == GameType::SMASH_AND_CRASH && pointer)
        pointer->transform().rotate(Vec3(0, 1, 0), 3, engine::Space::Self);

    if (positionLabelBg) {
        Vec3 s = positionLabelBg->transform().localScale();
        s.x = plateWidth(characterCount(labelText_));
        positionLabelBg->transform().setLocalScale(s);
    }

    if (!positionLabel) return;
    const Vec3 at = transform().position();
    // The scale grows with distance to offset the car looking smaller: 50 units away gives 5,
    // while anything nearer than 10 gives 1 and anything past 100 gives 10.
    const float d = std::clamp(glm::distance(at, me.transform().position()) * 0.1f, 1.0f, 10.0f);
    float g = 0;
    // Only the three places directly ahead of the player are named: at rank 5 he sees ranks 2, 3
    // and 4, once they are nearer than z 50. Otherwise g stays 0 and the label shrinks away.
    if (me.rank - 3 <= rank && rank <= me.rank - 1 && at.z < 50)
        g = d;
    else if (race.gameType == GameType::SHOOTING && at.z <= 80 && center && center->activeSelf())
        g = d;
    engine::Transform& label = positionLabel->transform();
    // The cap at 1 keeps a long frame from overshooting the wanted scale. A frame of 0.02 seconds
    // covers a tenth of the remaining difference.
    const float t = std::min(world().time().deltaTime * 5.0f, 1.0f);
    label.setLocalScale(glm::mix(label.localScale(), plBGOriginalScale * g, t));

    Vec3 p = label.position();
    p.y = std::max(d * 0.65f, 1.0f);
    label.setPosition(p);
}

void Opponent::keepOnRoad(const GamePlay& race) {
    Vec3 p = transform().position();
    if (p.y != 0) return;  // off the ground (rolling over) the road edges do not hold it
    // A car outside the edges creeps back by 0.05 a step rather than jumping, so it can stay
    // outside for several frames.
    if (p.x > race.maxX)
        p.x -= 0.05f;
    else if (p.x < race.minX)
        p.x += 0.05f;
    else
        return;
    transform().setPosition(p);
}

// A targetX of 0 also means that no lane change is pending, so passing the target clears it and
// lets the timers choose again. The car is not snapped back: from 1.98 at 0.03 a step towards 2,
// it stops at 2.01.
void Opponent::moveSideways() {
    Vec3 p = transform().position();
    // A target on the other side (after a shove) waits until it is ahead again.
    if (speed.x > 0 && p.x < targetX) {
        p.x += speed.x;
        if (p.x > targetX) targetX = speed.x = 0;
    } else if (speed.x < 0 && p.x > targetX) {
        p.x += speed.x;
        if (p.x < targetX) targetX = speed.x = 0;
    } else {
        return;
    }
    transform().setPosition(p);
}

// ---- speed --------------------------------------------------------------------

void Opponent::manageSpeed() {
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    if (!race || !me) return;

    const float M = maxSpeed;
    // The 20 makes the balance point lie ahead of the player: a rival 20 units in front has D = 0
    // and aims for exactly its top speed.
    distanceFromPlayer = me->distance + 20 - distance;
    const float D = distanceFromPlayer;

    float T = M;  // unknown game types drive at top speed
    switch (race->gameType) {
        case GameType::LAP_RACE:
        case GameType::KNOCK_OUT:
            // Rivals behind that point speed up and those beyond it ease off, by 5 percent per 100
            // units. D = 200 gives 1.1 M and D = -200 gives 0.9 M.
            T = M * (1 + 0.05f * D / 100);
            break;
        case GameType::POLICE_CHASE: {
            // Pulled towards the player; the next road placement undoes it.
            Vec3 p = transform().position();
            if (D < 0) p.z -= 0.1f;
            if (D > 0) p.z += 0.1f;
            if (D != 0) transform().setPosition(p);
            // Twice the pull of the lap races: D = -200 gives 0.8 M here.
            T = M * (1 + 0.1f * D / 100);
            break;
        }
        default:
            break;
    }
    T = std::max(T, 0.5f * M);
    // This must follow the half-speed floor, which would otherwise keep a knocked-out car moving.
    if (isKnockedOut == 1) T = 0;

    if (chaseFlag == 0) {
        acceleration = M * 0.003f;
    } else if (chaseFlag == 1 && M < T) {
        // While keeping pace, a rival that would aim above its own top speed aims for the player's
        // current speed instead, and gains on it with a step ten times larger relative to the
        // target.
        T = me->speed.z < 0.4f ? 0.0f : me->speed.z;
        acceleration = T * 0.03f;
    }

    const float a = acceleration;
    float& v = speed.z;
    if (v < T && health > 0) {
        // Below 30 percent of the target the car pulls away three times as hard. Both branches
        // stop at T, so the speed does not swing around it. A car without health gets no push
        // here, though it can still slow down.
        v += v < 0.3f * T ? 3 * a : a;
        if (v > T) v = T;
    } else if (v > T) {
        v -= 3 * a;
        if (v < T) v = T;
    }

    // This overrides the speed worked out above: after a win, cars ahead of the player take on his
    // top speed at once.
    if (isSmashMode(race->gameType) && race->winFlag == 1 &&
        transform().position().z > me->transform().position().z)
        v = me->maxSpeed;

    // totalOpponents leaves out the player, so with 5 opponents the last of the 6 cars has rank 6.
    if (race->knockOutFlag == 1 && rank == race->totalOpponents + 1) {
        if (rankDot) {
            // The race's dots carry theirs, made with the grid.
            UIFadeOut* fade = rankDot->getComponent<UIFadeOut>();
            if (!fade) fade = &rankDot->gameObject().addComponent<UIFadeOut>();
            fade->shouldScale = true;
            fade->setEnabled(true);
        }
        isKnockedOut = 1;
        transform().setParent(nullptr, true);
        // Cleared at once, so that one request takes one car: the next rival to update would
        // otherwise be tested against the lowered count and could be knocked out as well.
        race->knockOutFlag = 0;
        race->totalOpponents -= 1;
        race->popUpKOLabel();
    }
}

// ---- lane changes ---------------------------------------------------------------

void Opponent::timerFunction() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    const Vec3 p = transform().position();
    // Lane changes are kept to cars a little ahead of the player's end of the road, past the first
    // 100 units of the race, and without a change already pending.
    if (!(p.z > 5 && p.z < 85) || distance <= 100 || targetX != 0) return;
    auto& random = world().random();
    if (p.x > 0) {
        // The target lies on the side the drift points to. moveSideways needs the two to agree, or
        // it would not move the car at all. A car on the right drifts left, one on the left drifts
        // right.
        targetX = random.range(race->minX, p.x);
        speed.x = random.range(-0.03f, -0.01f);
    } else if (p.x < 0) {
        targetX = random.range(p.x, race->maxX);
        speed.x = random.range(0.01f, 0.03f);
    }
}

void Opponent::timerFunction222() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    const Vec3 p = transform().position();
    // The chase and smash modes let cars change lane over a much longer stretch, well behind the
    // player included, and drift faster than in the lap races.
    if (!(p.z > -500 && p.z < 150) || distance <= 100 || targetX != 0) return;
    auto& random = world().random();
    if (p.x >= 0) {
        targetX = random.range(race->minX, p.x);
        speed.x = random.range(-0.08f, -0.05f);
    } else {
        targetX = random.range(p.x, race->maxX);
        speed.x = random.range(0.05f, 0.08f);
    }
}

// ---- keeping pace -----------------------------------------------------------------

void Opponent::manageChasing() {
    Vehicle* me = GamePlay::playerCar();
    if (!me) return;
    const float z = transform().position().z, meZ = me->transform().position().z;
    if (z < meZ - 10) {
        // Passed: the next time right behind keeps pace for a full ten seconds,
        // which a timer left from this time would cut short.
        if (chaseFlag != 0) stopSequence(chaseTimer_);
        chaseFlag = 0;
        return;
    }
    // A rival begins to keep pace when the player is exactly one place behind and no more than 20
    // units back. chaseFlag then goes from 0 to 1, and stopChasing makes it 2 after ten seconds.
    // At 2 it cannot begin again until the rival has dropped more than 10 units behind the player,
    // which sets it back to 0.
    if (rank <= 8 && me->rank == rank + 1 && z - meZ <= 20 && chaseFlag == 0) {
        chaseFlag = 1;
        chaseTimer_ = startSequence(stopChasing());
    }
}

engine::Seq Opponent::stopChasing() {
    co_await engine::wait(10);
    chaseFlag = 2;
}

// ---- dodging ------------------------------------------------------------------------

void Opponent::manageTrafficCollision() {
    auto* box = getComponent<engine::Collider>();
    const float w = box ? box->bounds().size().x : 0.0f;
    const Vec3 at = transform().position();
    const Vec3 forward = transform().forward();
    // One ray runs from the middle and one from each side, almost a full car width out: a width of
    // 2 gives offsets of 0, 1.95 and -1.95. The first ray to hit settles the matter, even when it
    // hits something that is not a rival.
    const float offsets[] = {0, w - 0.05f, -w + 0.05f};
    engine::RaycastHit hit;
    for (float dx : offsets) {
        if (!world().physics().raycast({at.x + dx, at.y + 1, at.z}, forward, DODGE_RAY_LENGTH,
                                       &hit))
            continue;
        Opponent* other = hit.gameObject ? hit.gameObject->getComponent<Opponent>() : nullptr;
        if (!other) return;
        const float x = other->transform().position().x;
        // The car moves further to the side it is already on, to 3 units from the other's centre.
        // At x 1 behind a car at x 2 it aims for -1, replacing any lane change under way. With
        // equal x it does nothing.
        if (at.x < x) {
            targetX = x - 3;
            speed.x = -0.1f;
        } else if (at.x > x) {
            targetX = x + 3;
            speed.x = 0.1f;
        }
        return;
    }
}

// ---- police chase ---------------------------------------------------------------------

void Opponent::manageHPType() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    // The test for 0 guards the division below. A car with 50 of 200 health left shows a quarter
    // of its bar.
    if (race->raceStatus != RaceStatus::NOT_STARTED && healthBar && actualHealth != 0) {
        Vec3 s = healthBar->transform().localScale();
        s.x = health / actualHealth;
        healthBar->transform().setLocalScale(s);
    }
    // manageSpeed no longer pushes a car without health, so this braking brings it to a stop, held
    // at 0 so that it does not roll backwards.
    if (health <= 0 && speed.z > 0) speed.z = std::max(speed.z - 10 * acceleration, 0.0f);
    if (type == 1 && transform().position().z < -15 && !whetherOnBorder()) respawn();

    sizePointer();
    if (type != 1) manageTrafficCollision();
}

void Opponent::sizePointer() {
    GamePlay* race = GamePlay::agent.get();
    if (!race || !pointer) return;
    // The pointer grows with distance from the race object: normal size up to 70 units, double at
    // 140, and four times from 280 on.
    const float f = std::clamp(
        std::abs((transform().position().z - race->transform().position().z) / 70), 1.0f, 4.0f);
    pointer->transform().setLocalScale(pointerScale * f);
    pointer->transform().rotate(Vec3(0, 1, 0), 3, engine::Space::Self);
}

// ---- smash and crash, shooting ------------------------------------------------------

void Opponent::manageSCType() {
    recycleTarget();
}

void Opponent::manageShootingType() {
    recycleTarget();
    trackShootable();
    sizePointer();
}

void Opponent::recycleTarget() {
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    if (!race || !me || type != 0 || transform().position().z >= -50 || whetherOnBorder()) return;
    auto& random = world().random();
    Vec3 p = transform().position();
    transform().setPosition({random.range(race->minX, race->maxX), 0, p.z});
    lap = me->lap;
    const int k = random.range(0, 99);
    // Both distances move by the same amount, which keeps them in step with the copied lap. With k
    // = 30 the car comes back 80 units ahead of the player.
    currDistance = me->currDistance + 50 + float(k);
    distance = me->distance + 50 + float(k);

    if (center) center->transform().setLocalEulerAngles({0, 0, 0});
    if (body && actualMaterial)
        if (auto* renderer = body->getComponent<engine::MeshRenderer>())
            renderer->material = actualMaterial;
    if (auto* looks = getComponent<OppTextureManager>()) looks->SetRandomTexture();
    // This also refills the Enemy strength, clearing the shot-to-pieces mark that trackShootable
    // looks for.
    showVehicle();
    if (smokeEffect) world().pool().release(*smokeEffect);
    // Back as a fresh car: whole again, so it drives up to pace, and a new
    // car to shoot, whose pass unharmed counts again.
    health = actualHealth;
    shootableFlag = 0;
}

// shootableFlag goes to 1 when a car with its collider on is within 100 units ahead, and to 2 when
// it falls behind unharmed. It stays at 2, so one pass is counted as one miss, until recycleTarget
// sets it to 0.
void Opponent::trackShootable() {
    Vehicle* me = GamePlay::playerCar();
    GamePlay* race = GamePlay::agent.get();
    if (!me || !race) return;
    const float z = transform().position().z, meZ = me->transform().position().z;
    if (shootableFlag == 0 && z > meZ && z < meZ + 100 && collidable()) {
        shootableFlag = 1;
    } else if (shootableFlag == 1 && z < meZ) {
        // Shot to pieces on the way past counts as a hit, not a miss.
        const Enemy* enemy = getComponent<Enemy>();
        if (enemy && enemy->currStrength == Enemy::SHOT_TO_PIECES) {
            shootableFlag = 0;
            return;
        }
        shootableFlag = 2;
        world().log().line("missed");
        // A miss breaks the run of wrecks that Enemy::destroy counts.
        race->seriesDestroyedCount = 0;
    }
}

// ---- contacts -------------------------------------------------------------------------

void Opponent::OnTriggerEnter(engine::Collider& other) {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    GameObject& o = other.gameObject();
    const Vec3 at = transform().position();
    // Only the car behind reacts, so the one in front keeps its speed when two rivals touch.
    if (Opponent* ahead = o.getComponent<Opponent>(); ahead && at.z < ahead->transform().position().z) {
        if (dashEffectTemplate) {
            auto* box = getComponent<engine::Collider>();
            const float length = box ? box->bounds().size().z : 0.0f;
            world().pool().take(world(), dashEffectTemplate, {at.x, 1, at.z + length / 2},
                                engine::Quat(1, 0, 0, 0), &transform());
        }
        // The new speed comes from the car ahead, not from this car's own, so the two separate:
        // behind a car doing 2 it drops to 1.2, or to 1.6 in the police chase.
        speed.z = ahead->speed.z * (race->gameType == GameType::POLICE_CHASE ? 0.8f : 0.6f);
    }
    // Gates take rivals themselves (Checkpoint).
}

// ---- showing and wrecking ----------------------------------------------------------------

void Opponent::setCollider(bool on) {
    if (auto* box = getComponent<engine::Collider>()) box->setEnabled(on);
}

// A car without a collider counts as not collidable, so trackShootable does not take it for a
// target.
bool Opponent::collidable() const {
    auto* box = getComponent<engine::Collider>();
    return box && box->enabled();
}

void Opponent::hideVehicle() {
    setShown(center, false);
    setShown(shadow, false);
    if (smokeEffect) world().pool().release(*smokeEffect);
    setCollider(false);
}

void Opponent::showVehicle() {
    setShown(center, true);
    setShown(shadow, true);
    setCollider(true);
    if (auto* strength = getComponent<Enemy>()) strength->setFullStrength();
}

void Opponent::enablePointer() {
    setShown(pointer, true);
}

void Opponent::disablePointer() {
    setShown(pointer, false);
}

// Changes looks and contact only; health, speed and score are left to the caller. With the
// collider off, the wreck can no longer be picked up as a new target by trackShootable.
void Opponent::damageCar() {
    const Vec3 at = transform().position();
    if (crashEffect)
        smokeEffect = world().pool().take(world(), crashEffect, {at.x, 1, at.z + 1},
                                          engine::Quat(1, 0, 0, 0), &transform());
    hideParentOf(healthBar);
    if (body && blackMaterial)
        if (auto* renderer = body->getComponent<engine::MeshRenderer>())
            renderer->material = blackMaterial;
    setCollider(false);
    setShown(pointer, false);
    if (rankDot) {
        rankDot->setColor({0, 0, 0, 1});
        rankDot->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    }
}

// Unlike recycleTarget, this leaves health, paint and collider as they are and only moves the car.
// With k = 200 it reappears 800 units ahead of the player, at a random place across the road.
void Opponent::respawn() {
    world().log().line(" .............................respawn");
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    if (!race || !me) return;
    auto& random = world().random();
    Vec3 p = transform().position();
    p.x = random.range(race->minX, race->maxX);
    transform().setPosition(p);
    lap = me->lap;
    const int k = random.range(0, 799);
    currDistance = me->currDistance + 600 + float(k);
    distance = me->distance + 600 + float(k);
}

}  // namespace bendway
