/*
 * Drives the player's car: settings and paint are read from stored preferences at creation, the
 * race mode picks which labels, sounds and parts it shows, and each frame then turns the race's
 * inputs into speed, sideways movement and dashboard readings. GamePlay is the shared state:
 * inputs, fuel, nitro, time and limits are read from it, while fuel, nitro and the throttle input
 * are also written back. Speed is worked out before steering, because both the tilt and the
 * sideways step scale with it. A race result is recorded only once the car has come to a stop. Hit
 * flags changed elsewhere cut the throttle and block steering.
 */
#include "game/vehicles/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/TimeText.h"

namespace bendway {


namespace {

constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

// Colours count as equal the way the label tests expect: within 1e-10 in
// squared RGBA distance.
bool sameColor(const engine::Color& a, const engine::Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// An empty reference is skipped, so a scene may leave out optional effects and labels without the
// callers having to test for them.
void setShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

template <class C>
void setShown(const engine::Ref<C>& component, bool on) {
    if (component) component->gameObject().setActive(on);
}

template <class C>
bool shown(const engine::Ref<C>& component) {
    return component && component->gameObject().activeSelf();
}

// Between a rank's number and its suffix on the car's label.
constexpr float SUFFIX_GAP = 0.02f;

// Assigning only on a change matters because the callers run every frame with text that is mostly
// the same.
void setText(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}

void setScaleX(const engine::Ref<engine::GameObject>& bar, float x) {
    if (!bar) return;
    engine::Vec3 s = bar->transform().localScale();
    s.x = x;
    bar->transform().setLocalScale(s);
}

}  // namespace

std::string ordinalSuffix(int rank) {
    // The listed values give 11, 12 and 13 their "th" through the default case, where a test on
    // the last digit alone would give "11st". The list is right for ranks up to 40.
    switch (rank) {
        case 1:
        case 21:
        case 31:
            return "st";
        case 2:
        case 22:
        case 32:
            return "nd";
        case 3:
        case 23:
        case 33:
            return "rd";
        default:
            return "th";
    }
}

engine::MeshRenderer* Player::bodyRenderer() const {
    return body ? body->getComponent<engine::MeshRenderer>() : nullptr;
}

// ---- creation and start ---------------------------------------------------

void Player::OnAwake() {
    engine::PrefStore& prefs = world().prefs();
    // A stored paint outside the player's paints (the police paint is not
    // one of them) falls back to the first paint.
    int paint = keys::readInt(prefs, keys::PLAYER_TEXTURE, 0);
    // The last texture is the police paint, so with 5 textures the stored choice runs from 1 to 4.
    // The default of 0 makes a missing setting fail the test below and be stored as 1. With fewer
    // than two textures the upper limit is not applied.
    int paints = int(textures.size()) - 1;
    if (paint < 1 || (paints >= 1 && paint > paints)) prefs.setInt(keys::PLAYER_TEXTURE, 1);

    // The stored percentages become plain factors: the default 35 gives a top speed of 2.0,
    // handling of 1.75 and, from its own default of 20, a brake factor of about 1.5. Acceleration
    // follows the top speed, here 0.0026 per frame, so it must be computed after it.
    maxSpeed = float(keys::readInt(prefs, keys::numbered(keys::SPEED_PERCENT, number), 35)) / 17.5f;
    GamePlay* race = GamePlay::agent.get();
    if (race) {
        race->handlingMultiplier =
            float(keys::readInt(prefs, keys::numbered(keys::HANDLING_PERCENT, number), 35)) / 20.0f;
        race->brakeMultiplier =
            float(keys::readInt(prefs, keys::numbered(keys::BRAKE_PERCENT, number), 20)) / 13.33f;
    }
    acceleration = maxSpeed * 0.0013f;

    GamePlay::player = this;
    if (race && race->lapArch) {
        engine::Transform& arch = race->lapArch->transform();
        engine::Vec3 p = arch.position();
        p.z = transform().position().z + 45;
        arch.setPosition(p);
    }

    opponentHitFlag = 0;
    setShown(leavesRight, false);
    setShown(leavesLeft, false);
    setShown(nitroEffect, false);
    fuelLowFlag = 0;

    // The scales set in the scene stand for full bars. They have to be saved before the first
    // update, which overwrites the live scale with a fraction of them.
    if (healthBar) {
        orgHealthScaleX = healthBar->transform().localScale().x;
        if (fuelBar) orgFuelScaleX = fuelBar->transform().localScale().x;
    }
    setShown(siren, keys::readInt(prefs, keys::GAME_TYPE, 0) == GameType::POLICE_CHASE);
}

void Player::OnStart() {
    GamePlay* race = GamePlay::agent.get();
    int type = race ? race->gameType : 0;
    engine::PrefStore& prefs = world().prefs();

    // The hit windows may be left open by a race abandoned in the middle of one.
    coReduceHealth = {};
    allowReduceHealth = false;
    isPlayerGotHit = false;
    if (shootingScoreLabel && shootingScoreLabel->transform().parent())
        shootingScoreLabel->transform().parent()->gameObject().setActive(false);

    // An index past the end of the list, or no material, leaves the current dashboard texture as
    // it is.
    auto detailsTexture = [&](size_t i) {
        if (handleMaterial && i < handleDetailsTextures.size())
            handleMaterial->texture = handleDetailsTextures[i];
    };
    if (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH) {
        detailsTexture(1);
        if (positionLabel) {
            positionLabel->color = WHITE;
            positionLabel->setFontSize(20);
            positionLabel->setAnchor(engine::TextAnchor::MiddleLeft);
            engine::Vec3 p = positionLabel->transform().position();
            positionLabel->transform().setPosition({-0.026f, p.y + 0.005f, p.z});
        }
        setText(superscriptLabel, "");
        setText(lapLabel, "");
    } else if (type == GameType::SHOOTING) {
        detailsTexture(1);
        if (positionLabel) positionLabel->color = WHITE;
        setText(superscriptLabel, "");
        setText(lapLabel, "");
        setText(positionLabel, "");
        if (positionLabel && positionLabel->transform().parent())
            positionLabel->transform().parent()->gameObject().setActive(false);
        if (shootingScoreLabel && shootingScoreLabel->transform().parent())
            shootingScoreLabel->transform().parent()->gameObject().setActive(true);
    } else if (type == GameType::LAP_RACE) {
        if (positionLabel) positionLabel->color = WHITE;
        detailsTexture(0);
        if (positionLabel) {
            engine::Vec3 p = positionLabel->transform().position();
            positionLabel->transform().setPosition({0.004f, p.y, p.z});
        }
    }
    // The range test relies on the codes from POLICE_CHASE to SHOOTING being consecutive and all
    // belonging to modes with targets.
    if (type >= GameType::POLICE_CHASE && type <= GameType::SHOOTING) setShown(target3dLabel, true);
    if (type == GameType::LAP_RACE) setShown(target3dLabel, false);

    // The motor waits silent until the race loop starts it.
    engine::AudioSource& motor = gameObject().addComponent<engine::AudioSource>();
    motor.loop = true;
    motor.playOnAwake = true;
    motor.clip = carEffect;
    motor.volume = 1;
    motor.pitch = 1;
    motor.play();
    motor.stop();
    carSound = &motor;
    if (type == GameType::POLICE_CHASE) {
        engine::AudioSource& wail = gameObject().addComponent<engine::AudioSource>();
        wail.loop = true;
        wail.playOnAwake = true;
        wail.clip = sirenEffect;
        wail.volume = 0.5f;
        wail.play();
        sirenSound = &wail;
    }

    // Blades belong to smash and crash alone; in the other modes they are removed for good, not
    // just hidden.
    if (type != GameType::SMASH_AND_CRASH && blades) world().destroy(blades.get());

    // The painted material is the car's own, so painting never reaches
    // another object drawn with the template's material.
    if (engine::MeshRenderer* r = bodyRenderer(); r && r->material)
        r->material = std::make_shared<engine::Material>(*r->material);
    // Stored paints count from 1 and textures from 0, hence the subtraction. With 5 textures the
    // police car takes index 4, while stored paint 4 takes index 3, so the two never meet.
    if (type == GameType::POLICE_CHASE)
        applyPaint(int(textures.size()) - 1);
    else
        applyPaint(keys::readInt(prefs, keys::PLAYER_TEXTURE, 1) - 1);
    // Taken after the copy and the painting, so that restoring the look after a hit brings back
    // this car's own painted material. It is the same object, not a snapshot: paint applied to it
    // later is kept too.
    if (engine::MeshRenderer* r = bodyRenderer()) actualMaterials = r->material;

    setShown(dustRight, false);
    setShown(dustLeft, false);
    // Until a name is chosen the board shows the player as "You".
    name = keys::readString(prefs, keys::PLAYER_NAME, "You");
    // The default covers only a missing entry; a name stored as empty text needs this second test.
    if (name.empty()) name = "You";
    if (speedPointer) {
        engine::Vec3 e = speedPointer->transform().localEulerAngles();
        // Each paint turns the pointer by another 60 degrees: paint 1 stands at -90, paint 2 at
        // -150. changeTexture uses the same formula and the two must stay in step.
        e.z = float(keys::readInt(prefs, keys::PLAYER_TEXTURE, 1)) * -60.0f - 30.0f;
        speedPointer->transform().setLocalEulerAngles(e);
    }

    if (race) totalOpponents = levelTargets(type);
}

// The count shown under the time in the target modes.
int Player::levelTargets(int type) const {
    MapManager* level = MapManager::agent.get();
    if (!level) return 0;
    return type == GameType::SMASH_AND_CRASH ? level->smashCount : level->policeModeTotalOpponents;
}

void Player::applyPaint(int index) {
    // A negative index is possible: an empty texture list makes the police paint's index -1. It
    // has to be rejected before the conversion to size_t, which would turn it into a huge number.
    if (index < 0) return;
    size_t i = size_t(index);
    if (i < textures.size()) {
        const engine::TexturePtr& paint = textures[i];
        if (engine::MeshRenderer* r = bodyRenderer(); r && r->material)
            r->material->texture = paint;
        if (glovesMat) glovesMat->texture = paint;
        if (tyresMat) tyresMat->texture = paint;
    }
    // Checked against its own list, which may differ in length from the car's paints.
    if (handleBorderMat && i < handleTextures.size()) handleBorderMat->texture = handleTextures[i];
}

void Player::changeTexture() {
    GamePlay* race = GamePlay::agent.get();
    // The police car keeps its fixed paint, and the player's stored choice is left untouched for
    // the other modes.
    if (race && race->gameType == GameType::POLICE_CHASE) return;
    engine::PrefStore& prefs = world().prefs();
    int paint = keys::readInt(prefs, keys::PLAYER_TEXTURE, 1) + 1;
    // Wraps before reaching the police paint: with 5 textures, paint 4 steps to 5, which exceeds 4
    // and becomes 1.
    if (paint > int(textures.size()) - 1) paint = 1;
    prefs.setInt(keys::PLAYER_TEXTURE, paint);
    applyPaint(paint - 1);
    if (speedPointer) {
        engine::Vec3 e = speedPointer->transform().localEulerAngles();
        e.z = float(paint) * -60.0f - 30.0f;
        speedPointer->transform().setLocalEulerAngles(e);
    }
}

void Player::setActualMaterial() {
    if (engine::MeshRenderer* r = bodyRenderer(); r && actualMaterials)
        r->material = actualMaterials;
}

// ---- each frame -----------------------------------------------------------

void Player::OnUpdate() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    bool paused = race->isPaused == 1;

    // Runs before the pause is looked at, so the labels and bars are kept current even while the
    // race is paused.
    updatePositionLabel();

    if (race->gameType == GameType::SMASH_AND_CRASH)
        setShown(bladeParticleEffect,
                 race->inputHorizontal != 0 && race->raceStatus == RaceStatus::RACING);

    if (!paused && race->raceStatus != RaceStatus::OVER) {
        // Covers both the first start, since OnStart leaves the motor stopped, and the return from
        // a pause. The test keeps a sound that is already running from being started afresh each
        // frame.
        if (carSound && !carSound->isPlaying()) carSound->play();
        if (sirenSound && !sirenSound->isPlaying()) sirenSound->play();
    }
    if (paused && carSound) carSound->pause();

    if (!paused) {
        if (carSound) carSound->setEnabled(race->raceStatus != RaceStatus::OVER);
        if (sirenSound) sirenSound->setEnabled(race->raceStatus != RaceStatus::OVER);
        if (race->raceStatus != RaceStatus::NOT_STARTED) {
            manageSpeed();
            // A side hit takes steering away while its flag is anything but 0; manageSpeed cuts
            // the throttle on the same condition.
            if (sideHitFlag == 0) manageSteering();
        }
        if (carSound) carSound->pitch = race->inputVertical * 2 + speed.z;

        // Moving the flag on to 3 makes this a single step: the car gets its own look back and is
        // put in the middle of the road once. As 3 is still not 0, throttle and steering stay off
        // until the flag is cleared elsewhere.
        if (sideHitFlag == 2 || sideHitFlag == -2) {
            setActualMaterial();
            sideHitFlag = 3;
            engine::Vec3 p = transform().position();
            p.x = 0;
            transform().setPosition(p);
        }
        if (opponentHitFlag == 2) setActualMaterial();
    }
    if (paused && sirenSound && sirenSound->isPlaying()) sirenSound->pause();
}

float Player::throttleGain(float v) const {
    // The gain is in speed per frame and falls in bands as the car nears its top speed. In a lap
    // race with a top speed of 2 and acceleration of 0.0026, it is 0.0156 below 0.6, 0.0026 up to
    // 1.2, 0.00195 up to 1.8 and 0.00078 beyond. That last band never reaches zero, so the caller
    // has to cap the result.
    GamePlay* race = GamePlay::agent.get();
    const float m = maxSpeed, a = acceleration;
    switch (race ? race->gameType : GameType::LAP_RACE) {
        case GameType::SMASH_AND_CRASH:
            if (v < 0.3f * m) return 6 * a;
            if (v < 0.7f * m) return a;
            if (v < m) return 0.05f * a;
            return 0;
        case GameType::SHOOTING:
            if (v < 0.4f * m) return 6 * a;
            if (v < 0.7f * m) return 0.5f * a;
            if (v < m) return 0.05f * a;
            return 0;
        default:  // lap race, knock-out and chase; also any unknown type
            if (v < 0.3f * m) return 6 * a;
            if (v < 0.6f * m) return a;
            if (v < 0.9f * m) return 0.75f * a;
            return 0.3f * a;
    }
}

void Player::manageSpeed() {
    GamePlay& race = *GamePlay::agent;
    const float m = maxSpeed, a = acceleration;
    const bool usesFuel = isLapRace(race.gameType);
    float v = speed.z;

    // Written into the shared race state, so the motor's pitch, computed after this in the same
    // frame, drops as well.
    if (sideHitFlag != 0) race.inputVertical = 0;

    // With an empty tank or after a knock-out, a held throttle fails this test and the one for
    // braking, and ends in the last branch: the car coasts to a halt as if the throttle were
    // released.
    if (race.inputVertical > 0 && race.fuel > 0 && isKnockedOut == 0) {
        if (race.nitro > 0) {
            // Nitro pushes until 1.5 times the top speed, 3.0 for a top speed of 2, and the last
            // push may end slightly above that. Fuel is not used while nitro lasts.
            if (v < 1.5f * m) v = std::min(v + 6 * a, 5.5f);
            race.nitro -= 0.3f;
            setShown(nitroEffect, true);
        } else if (v > m) {
            // Back down from a nitro burst.
            v -= 10 * a;
            setShown(nitroEffect, false);
        } else {
            setShown(nitroEffect, false);
            v = std::min(v + throttleGain(v), m);
            // The cost grows with speed: at 2.0 a frame takes 0.02 of fuel. It can carry the tank
            // just below zero, which the next line corrects.
            if (usesFuel) race.fuel -= v * 0.01f;
            if (race.fuel <= 0) race.fuel = 0;
            if (usesFuel) warnLowFuel();
        }
    } else if (race.inputVertical < 0) {
        // The same input brakes and then reverses, losing 10 times the acceleration per frame
        // until the car moves backwards at about a quarter of its top speed.
        if (v > -0.25f * m) v -= 10 * a;
    } else if (v > 0) {
        v -= a * race.brakeMultiplier;
        if (v < 0) v = 0;
    }
    speed.z = v;

    if (speedLineEffect) {
        if (v > 0.9f && race.raceStatus != RaceStatus::NOT_STARTED) {
            speedLineEffect->gameObject().setActive(true);
            if (!speedLineEffect->isPlaying()) speedLineEffect->play();
            speedLineEffect->startSpeed = v * 5;
        } else {
            speedLineEffect->gameObject().setActive(false);
        }
    }

    if (v <= 0) {
        // A car that has already finished keeps its result when it later runs dry.
        if (race.fuel <= 0 && reached == Reached::RACING) reached = Reached::OUT_OF_FUEL;
        // The knock-out only cuts the throttle at first; the result waits until the car has rolled
        // to a stop. A result already set stands, so running out of fuel, tested first, wins over
        // a knock-out in the same frame. In the smash modes the clock tells the cause: time left
        // over means the car was wrecked.
        if (isKnockedOut == 1 && reached == Reached::RACING) {
            if (isLapRace(race.gameType))
                reached = Reached::KNOCKED_OUT;
            else if (race.gameType == GameType::POLICE_CHASE)
                reached = Reached::TIME_UP;
            else if (isSmashMode(race.gameType))
                reached = race.gameTime <= 0 ? Reached::TIME_UP : Reached::WRECKED;
        }
    }

    // Places run from 1 to the number of opponents plus one, so with 5 opponents the player is
    // last at rank 6. Clearing the flag uses up the request, so that it removes one car only. The
    // count lowered is the race's, not this class's field of the same name.
    if (race.knockOutFlag == 1 && rank == race.totalOpponents + 1) {
        isKnockedOut = 1;
        race.totalOpponents -= 1;
        race.knockOutFlag = 0;
        race.popUpKOLabel();
    }
}

void Player::warnLowFuel() {
    GamePlay& race = *GamePlay::agent;
    engine::Text* label = race.popUpLabel.get();
    if (!label) return;
    bool labelShown = label->gameObject().activeSelf();
    // The flag keeps the warning and its sound from repeating on every later frame with 30 or less
    // fuel, even after the label has been hidden.
    if (race.fuel <= 30 && !labelShown && fuelLowFlag == 0) {
        label->setText("FUEL LOW!");
        label->gameObject().setActive(true);
        fuelLowFlag = 1;
        SoundBase::play(&SoundBase::fuelLow);
    } else if (race.fuel > 30 && labelShown) {
        label->gameObject().setActive(false);
    }
}

void Player::manageSteering() {
    GamePlay& race = *GamePlay::agent;
    const float v = speed.z;
    const float dt = world().time().deltaTime;

    // The turn is in degrees: full input at speed 1.5 gives 7.5, and from speed 2 on the limit of
    // 10 holds. Tilt control is halved before the limit, so it reaches 10 only at speed 4.
    rotY = v * race.inputHorizontal * 5;
    if (race.control_type == CONTROLS_TYPE::Tilt) rotY *= 0.5f;
    rotY = std::clamp(rotY, -10.0f, 10.0f);

    if (innerCar) {
        engine::Transform& inner = innerCar->transform();
        engine::Quat q = inner.rotation();
        engine::Quat target = engine::eulerToQuat({q.x, rotY, q.z});
        inner.setRotation(engine::nlerp(q, target, dt * 10));
    }

    if (race.inputHorizontal != 0 && maxSpeed > 0) {
        // Sideways movement scales with forward speed, and the lower bound of 0 means a standing
        // or reversing car does not shift. At top speed with a frame of 0.02 seconds the factor is
        // 0.1, which with handling 1.75 and full input moves the car 0.175. The test on maxSpeed
        // above prevents a division by zero.
        float t = std::clamp(dt * 5 * v / maxSpeed, 0.0f, 1.0f);
        engine::Vec3 p = transform().position();
        p.x += race.handlingMultiplier * race.inputHorizontal * t;
        transform().setPosition(p);
    }

    bool dust = std::abs(race.inputHorizontal) > 0.5f;
    setShown(dustRight, dust);
    setShown(dustLeft, dust);

    manageLimits();
}

void Player::manageLimits() {
    GamePlay& race = *GamePlay::agent;
    const float v = speed.z;
    for (const engine::Ref<engine::ParticleSystem>* leaves : {&leavesRight, &leavesLeft}) {
        engine::ParticleSystem* ps = leaves->get();
        if (!ps) continue;
        // The emitter's own position is tested, not the car's, so the leaves on one side can fly
        // while the other side is still on the road. The car's position is not changed here.
        float x = ps->transform().position().x;
        bool offRoad = x > race.maxX + 1 || x < race.minX - 1;
        ps->gameObject().setActive(offRoad && v > 0.1f);
        ps->startSpeed = v * 6;
    }
}

// ---- labels and bars on the car --------------------------------------------

void Player::updatePositionLabel() {
    GamePlay& race = *GamePlay::agent;
    const int type = race.gameType;

    if (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH) {
        setText(lapLabel,
                std::to_string(race.totalDestroyed) + "/" + std::to_string(totalOpponents));
        updateTimeLabel();
        // Time is cut to whole seconds, so the bar moves in one-second steps: 44.9 of 60 seconds
        // shows 44/60 of the full width. The fuel bar doubles as the time bar in these modes.
        if (race.actualGametime > 0)
            setScaleX(fuelBar, orgFuelScaleX * (float(int(race.gameTime)) / race.actualGametime));
    } else if (type == GameType::SHOOTING) {
        setText(shootingScoreLabel, std::to_string(race.shootingScore));
    } else if (isLapRace(type)) {
        // The knock-out race shows its place too: left as the scene had it,
        // the label read "1st" for the whole race.
        setText(positionLabel, std::to_string(rank));
        setText(superscriptLabel, ordinalSuffix(rank));
        setText(lapLabel, std::to_string(lap) + "/" + std::to_string(race.totalLaps));
        setScaleX(fuelBar, orgFuelScaleX * float(int(race.fuel)) / 100.0f);
        // Has to follow the new rank text, since the suffix is placed by the width of the number.
        placeSuffix();
    }
    // Full health is 3, so a health of 2 shows two thirds of the bar.
    if (healthBar) setScaleX(healthBar, orgHealthScaleX * race.health / 3.0f);
}

void Player::placeSuffix() {
    if (!positionLabel || !superscriptLabel) return;
    // Right after the number, however many digits it has.
    engine::Transform& number = positionLabel->transform();
    engine::Transform& suffix = superscriptLabel->transform();
    // The right edge of the text is scaled into the space of the number's parent, and the result
    // is used as the suffix's local position. This holds as long as both labels share a parent.
    float right = number.localPosition().x + positionLabel->geometry().max.x * number.localScale().x;
    engine::Vec3 at = suffix.localPosition();
    if (at.x != right + SUFFIX_GAP) suffix.setLocalPosition({right + SUFFIX_GAP, at.y, at.z});
}

void Player::updateTimeLabel() {
    GamePlay& race = *GamePlay::agent;
    int whole = int(race.gameTime);
    minutes = whole / 60;
    seconds = whole % 60;
    // Only tenths are kept, and a fixed 0 is added to fill two places: 83.47 seconds gives 1
    // minute, 23 seconds and "40".
    milliSeconds = (int(race.gameTime * 100) % 100) / 10;
    mm = twoDigits(minutes);
    ss = twoDigits(seconds);
    mss = std::to_string(milliSeconds) + "0";
    _time = mm + "." + ss + "." + mss;

    double now = world().time().realtimeSinceStartup;
    // The text changes at most about ten times a second, measured in real time, so the pace does
    // not depend on the frame rate.
    if (now - lastInterval > 0.1) {
        lastInterval = now;
        setText(positionLabel, _time);
    }

    if (!positionLabel) return;
    if (minutes >= 1 && seconds >= 10 && !sameColor(positionLabel->color, WHITE)) {
        positionLabel->color = WHITE;
        colorFlag = 0;
    }
    // Blinking begins in the last ten seconds. The flag is set before the sequence starts because
    // the sequence runs only while it is 1, and because it prevents a second one from starting
    // whenever the label happens to be white.
    if (minutes == 0 && seconds <= 9 && !sameColor(positionLabel->color, YELLOW) &&
        colorFlag == 0) {
        colorFlag = 1;
        startSequence(BlinkColor());
    }
}

engine::Seq Player::BlinkColor() {
    co_await engine::nextFrame();
    int step = 0;
    // Clearing the flag is how the blinking is stopped; the loop notices after its current
    // half-second wait, and the label is then left white.
    while (colorFlag == 1) {
        if (positionLabel) positionLabel->color = step % 2 == 0 ? YELLOW : WHITE;
        ++step;
        co_await engine::wait(0.5);
    }
    if (positionLabel) positionLabel->color = WHITE;
}

}  // namespace bendway
