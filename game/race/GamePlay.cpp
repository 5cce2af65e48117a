/*
 * Sets up and starts a race. Awake() settles the level, steering and game type from the store,
 * creates the parents for spawned objects and loads the level's theme beside the race scene.
 * Start() begins setUp(), a sequence that waits for the theme, the map and a player car before
 * laying the road, building the grid and attaching the camera. The next bend and the music follow
 * shortly after in delayedCall(). Other scripts reach the running race through the static agent.
 */
#include "game/race/GamePlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "game/race/MapManager.h"
#include "game/race/ThemeHolder.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::GameObject;
using engine::Vec3;

engine::Ref<GamePlay> GamePlay::agent;
engine::Ref<Player> GamePlay::player;
engine::Ref<Vehicle> GamePlay::playerStandIn;
int GamePlay::dontShowPoliceChaseAlert = 0;
int GamePlay::dontShowSmashAlert = 0;

namespace {

void setShown(const engine::Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
// For components, whose object is switched. A GameObject reference picks the plain overload above,
// as a non-template is preferred on an equal match.
template <class C>
void setShown(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject().setActive(on);
}

}  // namespace

Vehicle* GamePlay::playerCar() {
    if (Player* p = player.get()) return p;
    return playerStandIn.get();
}

// Length along z of the box found on the segment or its children; a segment without a box counts
// as 0.
float segmentDepth(GameObject& segment) {
    auto* box = segment.getComponentInChildren<engine::BoxCollider>(true);
    return box ? box->bounds().size().z : 0.0f;
}

const std::vector<Vehicle*>& GamePlay::gridCars() const {
    // Asked for by every car every step; the grid changes far less often.
    const engine::GameObject* parent = opponentsParent.get();
    const uint64_t version = world().structureVersion();
    // The list is reused while both the parent and the world's structure version are unchanged. An
    // empty result is cached the same way. Callers get a reference to the shared list, so its
    // contents may change at a later call.
    if (parent == gridCarsParent_ && version == gridCarsVersion_) return gridCars_;
    gridCarsParent_ = parent;
    gridCarsVersion_ = version;
    gridCars_.clear();
    if (!parent) return gridCars_;
    // Only direct children of the parent count, and those without a Vehicle are skipped.
    for (engine::Transform* c : parent->transform().children())
        if (auto* v = c->gameObject().getComponent<Vehicle>()) gridCars_.push_back(v);
    return gridCars_;
}

void GamePlay::Awake() {
    auto& w = world();
    auto& prefs = w.prefs();

    agent = this;
    // Comes before the assignments below, so that the reset cannot undo them.
    resetRaceStatics();
    HELP_MAX_LEVELS = 3;
    w.time().targetFrameRate = 60;

    setShown(helpAlert, false);

    // Levels past the last one play the last one rather than load no theme.
    currentLevel = std::clamp(keys::readInt(prefs, keys::SELECTED_LEVEL, 1), 1, 30);

    // The settings screen chooses the phone's steering; tilt until it has.
    bool touch = keys::readInt(prefs, keys::CONTROLS_TYPE, int(CONTROLS_TYPE::Tilt)) ==
                 int(CONTROLS_TYPE::Touch);
    // Any stored value other than Touch ends up as Tilt.
    control_type = touch ? CONTROLS_TYPE::Touch : CONTROLS_TYPE::Tilt;

    gameType = keys::readInt(prefs, keys::GAME_TYPE, 0);
    if (gameType < GameType::LAP_RACE || gameType > GameType::SHOOTING) {
        // Nothing has chosen a mode yet (a fresh install has no menu to do
        // it): race laps, and store it so every script reading the mode agrees.
        // The line names what is stored, out of range or not.
        w.log().line("GameType " + std::to_string(prefs.getInt(keys::GAME_TYPE)) +
                     " unknown: playing a lap race");
        gameType = GameType::LAP_RACE;
        prefs.setInt(keys::GAME_TYPE, gameType);
    }
    if (gameType != GameType::KNOCK_OUT) totalCheckpoints = 0;

    raceStatus = RaceStatus::NOT_STARTED;
    isPaused = 0;

    controller = getComponent<engine::WorldBend>();

    opponentsParent = &w.createObject("Opponents");
    signBoardsParent = &w.createObject("SignBoards");

    if (popUpLabel) popUpLabel->setText("Level " + std::to_string(currentLevel));
    setShown(whiteAlertBg, false);

    // Started after gameType is settled, because the sequence reads it to decide on the police
    // chase help.
    startSequence(hidePopUpLabel());

    for (auto* label : {weaponPopUpLabel.get(), weaponNotifyLabel.get()})
        if (label) {
            // Scaled to nothing, the labels stay active but unseen.
            label->transform().setLocalScale({0, 0, 0});
            label->reserve(POP_UP_CHARACTERS);  // the gun's notes and praise, without growing
        }

    // Added to the race scene without replacing it. setUp() waits for the ThemeHolder before using
    // the level's sky.
    w.scenes().loadAdditive("ThemeHolder_" + std::to_string(currentLevel));

    _camera = getComponent<engine::Camera>();
}

void GamePlay::Start() {
    startSequence(setUp());
}

void GamePlay::OnDestroy() {
    // Leaves the pointer alone if another race's Awake() has already claimed it.
    if (agent == this) agent = nullptr;
}

engine::Seq GamePlay::hidePopUpLabel() {
    // The help runs as its own sequence, so it does not delay hiding the level label after 3.5
    // seconds.
    if (gameType == GameType::POLICE_CHASE && dontShowPoliceChaseAlert == 0)
        startSequence(showHelpPopUp());
    co_await engine::wait(3.5);
    setShown(popUpLabel, false);
}

engine::Seq GamePlay::setUp() {
    setShown(gameOverCanvas, false);
    // The level's map and data come with the race scene or its theme; both
    // must be there before anything is laid.
    while (!ThemeHolder::agent || !MapManager::agent || !playerCar()) {
        // Repeated each frame of the wait, so the canvas does not stay up if something shows it
        // meanwhile.
        setShown(gameOverCanvas, false);
        co_await engine::nextFrame();
    }

    if (lapPopUpLabel) {
        lapPopUpLabelScale = lapPopUpLabel->transform().localScale();
        lapPopUpLabel->reserve(POP_UP_CHARACTERS);
    }

    setUpMode();

    targetLap = 0;
    fuel = 105;
    health = 3;

    for (auto& c : gamePlayCanvases) setShown(c, true);
    setShown(gameOverCanvas, false);

    ThemeHolder& theme = *ThemeHolder::agent;
    if (skyMaterial) {
        skyMaterial->textureOffset.x = 0;
        skyMaterial->texture = theme.skyTexture;
    }
    if (_camera) _camera->backgroundColor = theme.skyColor;

    layStartingRoad();
    levelSpeed = float(MapManager::agent->levelPlayerSpeed);

    buildGrid();
    reserveForPlay();

    setRanks();

    // Used below without a null check: the wait loop ended with a car present, and the sequence
    // has not paused since.
    Vehicle* me = playerCar();
    if (rankLine && rankLineParent) {
        GameObject& line = world().instantiate(rankLine, &rankLineParent->transform());
        if (auto* image = line.getComponent<engine::UiImage>()) {
            if (auto* rect = image->rectTransform()) {
                rect->setAnchoredPosition({5, -300});
                engine::Vec2 size = rect->sizeDelta();
                // Only the width doubles, so a 4 by 20 line becomes 8 by 20; with the green
                // colour, this sets the player's line apart.
                rect->setSizeDelta({size.x * 2, size.y});
            }
            image->setColor({0, 1, 0, 1});
            me->rankLine = image;
        }
    }

    if (gameType == GameType::POLICE_CHASE) {
        hideOpponents();
        startSequence(spawnTraffic());
    }

    if (_camera) {
        // A car without a camera mount carries the camera itself.
        engine::Transform* mount = me->transform().find("CameraParent");
        _camera->transform().setParent(mount ? mount : &me->transform(), true);
    }

    placeCoinSetsAndGates();

    // Comes after the camera is attached, because the hold reads the camera's position at that
    // moment.
    if (animateCamera) runOpeningCameraHold();

    startSequence(delayedCall());

    if (weaponBar) weaponBar->setFillAmount(0.1f);
}

engine::Seq GamePlay::delayedCall() {
    // The pause lets the rest of setUp() finish first. The map is checked again afterwards, since
    // it could be gone by then.
    co_await engine::wait(0.1);
    if (MapManager::agent) MapManager::agent->loadNextBend();
    if (SoundBase* bank = SoundBase::Instance.get()) {
        if (bank->audioSource && !bank->gameplayMusics.empty()) {
            // The remainder keeps the index inside the list at any level: with four tracks, level
            // 1 plays index 1, level 4 index 0 and level 30 index 2.
            bank->audioSource->clip =
                bank->gameplayMusics[size_t(currentLevel) % bank->gameplayMusics.size()];
            bank->audioSource->loop = true;
            bank->audioSource->play();
        }
    }
}

void GamePlay::runOpeningCameraHold() {
    if (!_camera) return;
    GameObject& cam = _camera->gameObject();
    // The destination is where the camera already is, so the tween holds it in place for 2.5
    // seconds instead of moving it.
    engine::Tween::moveTo(cam, cam.transform().position(),
                          {.duration = 2.5f, .ease = engine::EaseType::OutQuad});
}

void GamePlay::shakeCamera() {
    if (!_camera) return;
    GameObject& cam = _camera->gameObject();
    // The end point is fixed at the call: a camera at z 10 eases out to z 40 over one second, in a
    // single one-way move.
    engine::Tween::moveTo(cam, cam.transform().position() + Vec3(0, 0, 30),
                          {.duration = 1, .ease = engine::EaseType::OutSine});
}

void GamePlay::HapticFeedBack(int feedbackType) {
    // Selection, light, medium, heavy, success, warning, failure; 7 is none.
    struct Pulse {
        float strength, seconds;
    };
    // feedbackType is the index, so the order of entries must match the list above: 3, heavy,
    // gives strength 0.85 for 0.18 seconds.
    static constexpr Pulse PULSES[] = {{0.15f, 0.05f}, {0.3f, 0.08f}, {0.55f, 0.12f},
                                       {0.85f, 0.18f}, {0.5f, 0.25f}, {0.7f, 0.3f},
                                       {1.0f, 0.4f}};
    // Covers 7, which has no entry, as well as negative and larger numbers, before the table is
    // read.
    if (feedbackType < 0 || feedbackType >= int(std::size(PULSES))) return;
    auto& input = world().input();
    if (!input.gamepadConnected()) return;
    input.rumble(PULSES[feedbackType].strength, PULSES[feedbackType].seconds);
}

}  // namespace bendway
