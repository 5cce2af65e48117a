// The player car's contacts: rivals and traffic by game type, the road
// border and road objects, pick-ups and checkpoint gates.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Checkpoint.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RollOn.h"

namespace bendway {

using engine::GameObject;
using engine::Vec3;


namespace {

// Feedback kinds of the race controller's haptics.
constexpr int LIGHT_IMPACT = 1;
constexpr int MEDIUM_IMPACT = 2;
constexpr int HEAVY_IMPACT = 3;
constexpr int SUCCESS = 4;

constexpr float FUEL_CAP = 105;

// The race's own camera comes first and the tag search is the fallback; callers still test the
// result for null.
GameObject* mainCamera(GamePlay& race) {
    if (race._camera) return &race._camera->gameObject();
    return race.world().findWithTag("MainCamera");
}

// An object without a collider counts as length 0, which lowers the threshold isVertical builds
// from the two lengths.
float boundsLength(const GameObject& o) {
    auto* box = o.getComponent<engine::Collider>();
    return box ? box->bounds().size().z : 0.0f;
}

}  // namespace

// ---- windows ----------------------------------------------------------------

engine::Seq Player::AllowHit(float dur) {
    // The flag is static, so the window covers hits from every rival, not just the one that opened
    // it.
    isPlayerGotHit = true;
    co_await engine::wait(dur);
    isPlayerGotHit = false;
}

engine::Seq Player::AllowReduceHealth() {
    // True means a further loss is blocked, the reverse of what the name suggests; loseHealthPoint
    // tests it.
    allowReduceHealth = true;
    co_await engine::wait(1);
    allowReduceHealth = false;
}

// The gap along the road must exceed 80% of the two half lengths together. Two cars of length 4
// give (2 + 2) * 0.8 = 3.2, so a gap of 3.5 is nose to tail and one of 3 is side by side.
bool Player::isVertical(const GameObject& plr, const GameObject& opp) {
    float apart = std::abs(plr.transform().position().z - opp.transform().position().z);
    return apart > (boundsLength(plr) / 2 + boundsLength(opp) / 2) * 0.8f;
}

// The shift is relative to where the car stands, 5 units aside and 50 further on, so repeated
// calls add up.
void Player::ShiftOpp() {
    GameObject* car = targetOpp.get();
    if (!car) return;
    float side = car->world().random().range(0, 1) == 0 ? -5.0f : 5.0f;
    car->transform().setPosition(car->transform().position() + Vec3(side, 0, 50));
}

// ---- trigger contacts -------------------------------------------------------

void Player::OnTriggerEnter(engine::Collider& other) {
    GamePlay* race = GamePlay::agent.get();
    // After the end of the race or a win, no contact may cost health or add pick-ups.
    if (!race || race->raceStatus == RaceStatus::OVER || race->winFlag == 1) return;
    GameObject& o = other.gameObject();

    if (Opponent* opp = o.getComponent<Opponent>()) {
        // Runs first and in every game type, so after a contact from behind the handlers below
        // read the rival's position as shove() left it, 4 units aside and 2 back.
        hitOpponent(*opp, *race);
        if (race->gameType == GameType::POLICE_CHASE) chaseContact(*opp, *race);
        if (race->gameType == GameType::SHOOTING) shootingContact(*opp, *race);
        if (isSmashMode(race->gameType)) smashContact(*opp, *race);
        SoundBase::play(&SoundBase::playerHitsOpponent);
    }

    if (o.compareTag("RoadObject") || o.compareTag("Border")) hitRoadside(*race);
    if (o.compareTag("Coin") || o.compareTag("Fuel") || o.compareTag("Nitro")) collect(o, *race);
    if (o.compareTag("Checkpoint")) passCheckpoint(o, *race);
}

void Player::OnTriggerExit(engine::Collider& other) {
    // chaseContact takes the rival's health only while this flag is 0, so clearing it lets the
    // next touch count.
    if (Opponent* opp = other.gameObject().getComponent<Opponent>()) opp->triggerFlag = 0;
}

// Position along the road settles who ran into whom. A player ahead or level was hit from behind
// and loses nothing; a player behind ran into the rival. In lap races the car behind drops to 60%
// of the other's speed, so 2.0 in front leaves it 1.2.
void Player::hitOpponent(Opponent& opp, GamePlay& race) {
    const bool racing = isLapRace(race.gameType);
    const float p = transform().position().z, o = opp.transform().position().z;
    engine::World& w = world();

    if (p >= o) {
        w.log().line("Back Hit");
        if (racing) {
            opp.speed.z = speed.z * 0.6f;
            placeFlash(Flash::Rear);
        }
        shove(opp);
        race.HapticFeedBack(HEAVY_IMPACT);
        return;
    }
    // Tested after the rear case, so a rival arriving from behind is still shoved off during the
    // window.
    if (isPlayerGotHit) return;

    race.HapticFeedBack(HEAVY_IMPACT);
    // Raised here as well as in AllowHit, so the window holds even before the sequence takes its
    // first step.
    isPlayerGotHit = true;
    w.log().line("oppHit: ", opp.gameObject().name());
    startSequence(AllowHit(0.5f));
    if (racing) {
        if (loseHealthPoint(race)) {
            showCrashLook();
            opponentHitFlag = 1;
        }
        speed.z = opp.speed.z * 0.6f;
        placeFlash(Flash::Front);
    }
    if (SoundBase::Instance && w.random().range(0, 1) == 0) SoundBase::play(&SoundBase::horn);
}

void Player::chaseContact(Opponent& opp, GamePlay& race) {
    race.HapticFeedBack(HEAVY_IMPACT);
    // A type 1 rival costs the player all health at the first touch. The others lose 17 per
    // contact, so one on 100 is finished at the sixth: 100 - 6 * 17 = -2, raised to 0 below.
    if (opp.type == 1) {
        race.health = 0;
        opp.respawn();
        showCrashLook();
        opponentHitFlag = 1;
    } else if (opp.triggerFlag == 0) {
        // Once per contact: leaving the car clears the flag.
        opp.triggerFlag = 1;
        opp.health -= 17;
    }

    // Read after respawn() and any shove, so the tests below work from where the rival stands now.
    const Vec3 me = transform().position(), it = opp.transform().position();
    if (opp.health <= 0) {
        opp.health = 0;
        opp.damageCar();
        rollAway(opp);
        race.startSequence(race.focusDamagedOpponent());
    } else if (isVertical(gameObject(), opp.gameObject())) {
        // Nose to tail, the car behind drops to 85% of the speed of the one in front, which lets
        // the gap open again.
        if (me.z < it.z) {
            speed.z = opp.speed.z * 0.85f;
            placeFlash(Flash::LowFront);
        } else {
            opp.speed.z = speed.z * 0.85f;
            placeFlash(Flash::Rear);
        }
    } else {
        placeFlash(Flash::Side, &opp);
        // The target and the sideways speed must point the same way, away from the player: with
        // the player at x 2 and the rival at 0, the target is -3 and the speed -0.3.
        if (me.x >= it.x) {
            opp.targetX = it.x - 3;
            opp.speed.x = -0.3f;
        } else {
            opp.targetX = it.x + 3;
            opp.speed.x = 0.3f;
        }
    }
}

bool Player::loseHealthPoint(GamePlay& race) {
    // At most one point a second, however long the contact.
    if (allowReduceHealth) return false;
    // Raised before the sequence starts, so another contact in the same frame cannot take a second
    // point. A blocked contact returns false even at zero health, and callers then treat it as an
    // ordinary bump.
    allowReduceHealth = true;
    stopSequence(coReduceHealth);
    coReduceHealth = startSequence(AllowReduceHealth());
    race.health -= 1;
    return race.health <= 0;
}

void Player::shootingContact(Opponent& opp, GamePlay& race) {
    // The && below stops early, so loseHealthPoint is called only when the rival is in front; a
    // hit from behind costs no health.
    const bool ahead = transform().position().z < opp.transform().position().z;
    // A bump costs a health point and the car's pace; the last point wrecks the run.
    if (ahead && !loseHealthPoint(race)) {
        speed.z = opp.speed.z * 0.6f;
        placeFlash(Flash::Front);
        return;
    }
    // With the rival in front this is reached only when the last health point went, as lesser
    // bumps have returned above.
    if (ahead) {
        speed.z = 0.2f;
        showCrashLook();
        if (GameObject* cam = mainCamera(race))
            engine::Tween::shakePosition(*cam, {0.25f, 0.2f, 0.15f}, {.duration = 0.35f});
        // Vehicle::Update gives no finish to a knocked-out car, even if it still crosses the line.
        isKnockedOut = 1;
        race.startSequence(race.showSmashedPopUp());
        // Placed here rather than by placeFlash, which passes the car's transform to the pool;
        // this flash is given the camera's, or none without a camera.
        if (dashEffectTemplate) {
            const Vec3 me = transform().position();
            GameObject* cam = mainCamera(race);
            world().pool().take(world(), dashEffectTemplate,
                                {me.x, 1, me.z + colliderSize().z / 2}, engine::Quat(1, 0, 0, 0),
                                cam ? &cam->transform() : nullptr);
        }
    } else {
        world().log().line("BackHit 5");
        opp.speed.z = speed.z * 0.6f;
        placeFlash(Flash::Rear);
        shove(opp);
    }
}

void Player::smashContact(Opponent& opp, GamePlay& race) {
    const Vec3 me = transform().position(), it = opp.transform().position();
    // A side contact sends the rival towards a point 2 units further from the player, whatever its
    // health.
    if (!isVertical(gameObject(), opp.gameObject())) {
        placeFlash(Flash::Side, &opp);
        if (me.x < it.x) {
            opp.targetX = it.x + 2;
            opp.speed.x = 0.25f;
        } else {
            opp.targetX = it.x - 2;
            opp.speed.x = -0.25f;
        }
        race.HapticFeedBack(SUCCESS);
    } else if (me.z >= it.z || opp.health == 0 || number == 7 || number == 8) {
        // A rival in front with health left keeps its speed unless the player's number is 7 or 8.
        // Otherwise it falls to half the player's, 2.0 giving 1.0.
        opp.speed.z = speed.z * 0.5f;
        placeFlash(Flash::Rear);
    }
}

void Player::hitRoadside(GamePlay& race) {
    // The range test relies on the order of the game type codes: a type placed between these two
    // would get the scrape as well.
    if (race.gameType >= GameType::LAP_RACE && race.gameType <= GameType::POLICE_CHASE) {
        auto scrape = [&](int side, const char* log) {
            speed.z *= 0.5f;
            const Vec3 me = transform().position();
            if (crashEffect)
                world().pool().take(world(), crashEffect,
                                    {me.x, 1, me.z + colliderSize().z / 3},
                                    engine::Quat(1, 0, 0, 0));
            showCrashLook();
            sideHitFlag = side;
            world().log().line(log);
        };
        // The flag stops a long scrape from halving the speed at each new contact on the same
        // side. Once it has moved on to 2 or 3, the right side counts again, and the left likewise
        // from -2.
        if (transform().position().x > 0 && sideHitFlag != 1) scrape(1, "RightSide");
        if (transform().position().x < 0 && sideHitFlag != -1) scrape(-1, "LeftSide");
    } else if (isSmashMode(race.gameType)) {
        speed.z = 0;
        showCrashLook();
        race.shakeCamera();
        isKnockedOut = 1;
        race.startSequence(race.showSmashedPopUp());
        placeFlash(Flash::LowFront);
    }
    // Played in every game type, including those that neither branch above handles.
    SoundBase::play(&SoundBase::playerHitsObtacles);
}

void Player::collect(GameObject& item, GamePlay& race) {
    // Taken first, while the item is still there to ask; two of the branches destroy it.
    const Vec3 at = item.transform().position();
    if (item.compareTag("Coin")) {
        placeEffect(coinEffectTemplate, at);
        world().destroy(&item);
        race.coinsCollected += 1;
        race.HapticFeedBack(LIGHT_IMPACT);
        SoundBase::play(&SoundBase::coinCollected);
    } else if (item.compareTag("Fuel")) {
        placeEffect(fuelEffectTemplate, at);
        // Fuel cans are laid again further on, so the can stays.
        item.setActive(false);
        // A can adds 10 up to the cap, so 98 becomes 105 rather than 108.
        race.fuel = std::min(race.fuel + 10, FUEL_CAP);
        race.HapticFeedBack(LIGHT_IMPACT);
        SoundBase::play(&SoundBase::fuelNitroCollected);
    } else {
        // OnTriggerEnter lets in only three tags, so this is nitro; a new pick-up tag needs its
        // own branch or it would count as nitro too.
        placeEffect(nitroEffectTemplate, at);
        world().destroy(&item);
        race.nitroCount += 1;
        race.HapticFeedBack(LIGHT_IMPACT);
        SoundBase::play(&SoundBase::fuelNitroCollected);
    }
}

void Player::passCheckpoint(GameObject& gate, GamePlay& race) {
    race.HapticFeedBack(MEDIUM_IMPACT);
    Checkpoint::pass(gate);
}

void Player::rollAway(Opponent& opp) {
    auto* roll = opp.getComponent<RollOn>();
    if (!roll) return;
    // At equal x the rival rolls left.
    if (transform().position().x < opp.transform().position().x)
        roll->rollRight();
    else
        roll->rollLeft();
}

// ---- looks and effects ------------------------------------------------------

void Player::showCrashLook() {
    // Without a body renderer or a black material the look stays as it is, so callers need no
    // check.
    if (engine::MeshRenderer* r = bodyRenderer(); r && blackMaterial) r->material = blackMaterial;
}

void Player::shove(Opponent& opp) {
    float side = world().random().range(0, 1) == 0 ? -4.0f : 4.0f;
    // The 2 units back add to the gap behind the player, while the side is drawn at random.
    opp.transform().setPosition(opp.transform().position() + Vec3(side, 0, -2));
}

Vec3 Player::colliderSize() const {
    auto* box = getComponent<engine::Collider>();
    // Full sizes, which callers divide themselves; with no collider the zero size puts flashes at
    // the car's own x and z.
    return box ? box->bounds().size() : Vec3(0, 0, 0);
}

void Player::placeFlash(Flash where, const Opponent* opp) {
    if (!dashEffectTemplate) return;
    const Vec3 me = transform().position(), size = colliderSize();
    Vec3 at;
    switch (where) {
        case Flash::Rear:
            at = {me.x, 0.5f, me.z - size.z / 2};
            break;
        case Flash::LowFront:
            at = {me.x, 0.5f, me.z + size.z / 2};
            break;
        case Flash::Front:
            at = {me.x, 1, me.z + size.z / 2};
            break;
        case Flash::Side: {
            // Without a rival, or at equal x, the flash goes left. A car at x 1 and 2 wide flashes
            // at 2 on the right and 0 on the left.
            bool right = opp && opp->transform().position().x > me.x;
            at = {right ? me.x + size.x / 2 : me.x - size.x / 2, 1, me.z};
            break;
        }
    }
    world().pool().take(world(), dashEffectTemplate, at, engine::Quat(1, 0, 0, 0), &transform());
}

void Player::placeEffect(const engine::Template& effect, const Vec3& at) {
    if (effect) world().pool().take(world(), effect, at, engine::Quat(1, 0, 0, 0), &transform());
}

}  // namespace bendway
