// The race controller: turns the stored level and game type into a running
// race, then runs the race loop each step. Every race script reaches the
// shared race state through GamePlay::agent and GamePlay::player.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/WorldBend.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/state/RaceCodes.h"

namespace bendway {

class Player;
class Vehicle;

enum class CONTROLS_TYPE { Touch = 0, Tilt = 1 };

class GamePlay : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = -100;  // before the vehicles and displays
    int executionOrder() const override { return EXECUTION_ORDER; }

    // Editor values and shared race state, in declaration order.
    bool isRemote = false;
    bool animateCamera = true;
    CONTROLS_TYPE control_type = CONTROLS_TYPE::Tilt;
    int lapLength = 0;
    int totalOpponents = 0;
    int totalLaps = 0;
    int totalCheckpoints = 0;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::GameObject>> gamePlayCanvases;
    engine::Ref<engine::GameObject> gameOverCanvas;
    engine::Ref<engine::GameObject> directionalLight;
    engine::Ref<engine::Text> popUpLabel;
    engine::Ref<engine::Text> positionPopUpLabel;
    engine::Ref<engine::Text> lapPopUpLabel;
    engine::Ref<engine::UiImage> positionAlert;
    engine::Ref<engine::UiImage> positionAlertBg;
    engine::Ref<engine::GameObject> opponentBackPointer;
    engine::Ref<engine::UiImage> targetIndicator;
    engine::Ref<engine::UiImage> currentWeapon;
    engine::Ref<engine::UiImage> weaponBar;
    engine::Ref<engine::UiImage> multiplierBar;
    std::vector<engine::Sprite> weapons;
    engine::Ref<engine::Text> weaponPopUpLabel;
    engine::Ref<engine::Text> weaponNotifyLabel;
    const std::array<std::string, 9> rewardWords = {"Outstanding", "Marvellous", "Awesome",
                                                    "Top_Notch",   "Matchless",  "Unbelievable",
                                                    "MindBlowing", "Cool",       "Excellent"};
    engine::Ref<engine::UiImage> whiteAlertBg;
    std::vector<engine::Template> opponentTemplates;  // 0..7 rivals, 8.. traffic
    engine::Template signBoardTemplate;
    engine::Template checkpointTemplate;
    engine::Template koLabelTemplate;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::UiImage> rankLineParent;
    engine::Template rankLine;
    engine::Template rankDot;
    engine::Ref<engine::GameObject> lapArch;
    engine::Ref<engine::GameObject> startArch;
    engine::Ref<engine::GameObject> finishArch;
    engine::MaterialPtr skyMaterial;
    engine::Template winEffect;

    engine::Ref<engine::GameObject> road_111, road_222, road_333;
    engine::Vec3 lapPopUpLabelScale{1, 1, 1};
    engine::Quat targetRotation{1, 0, 0, 0};

    engine::Ref<engine::GameObject> opponentsParent;
    engine::Ref<engine::GameObject> signBoardsParent;
    // Bend signs and road segments that went behind, kept for the ones ahead.
    engine::ObjectPool trackPool;
    static engine::Ref<GamePlay> agent;
    static engine::Ref<Player> player;
    // A bare vehicle record raced in place of a full player car (fixtures
    // that drive the race without the player's own scripts).
    static engine::Ref<Vehicle> playerStandIn;
    engine::Ref<engine::WorldBend> controller;
    float minX = -9, maxX = 9;
    float bendStartDistance = 0, bendEndDistance = 0, bend = 0, bendAngle = 0;
    float inputVertical = 0, inputHorizontal = 0, inputRLButtons = 0;
    float gameTime = 0;
    float fuel = 105;
    float health = 3;
    int nextLapEnd = 0;
    int targetLap = 0;
    int raceStatus = RaceStatus::NOT_STARTED;
    int roadBlockNumber = 0;
    int coinsCollected = 0;
    int isPaused = 0;
    float nitro = 0;
    float handlingMultiplier = 0;
    float brakeMultiplier = 0;
    float levelSpeed = 0;
    int nitroCount = 0;
    int totalCoins = 0;
    int currentLevel = 1;
    int previousRank = 0, previousLap = 0;
    int knockOutFlag = 0;
    int gameType = 0;
    int toBeDestroyed = 0, totalDestroyed = 0;
    int seriesDestroyedCount = 0, prevSeriesDestroyedCount = 0;
    int targetColor = 0;
    int shootingScore = 0, prevShootingScore = 0, shootingBestScore = 0;
    int oppSpawnFlag = 0;
    int opponentsTakenDown = 0;
    int speedFlag = 0;
    int extraOpponents = 0;
    int inputFlag = 0;
    int winFlag = 0;
    engine::Ref<engine::GameObject> targetOpponent;
    // The help panel, with its children HELP_TEXT and HELP_PICTURE.
    engine::Ref<engine::GameObject> helpAlert;
    static constexpr const char* HELP_TEXT = "Text";
    static constexpr const char* HELP_PICTURE = "Picture";
    const std::string crashHelp =
        "Chase Dash & Bump any car From the side To Crash it in a given time. You lose if you hit "
        "the back of the enemy Car.\nHint: Chase and Allign your Car parallel to Enemy car and "
        "dash it from the side by making a sudden tilt/turn. ";
    const std::string policeChaseHelp =
        "Chase & Repeatedly Dash and Bump into the targeted cars from all sides to bust them. "
        "Keep away from other cars else you get crashed.";
    std::vector<engine::TexturePtr> instructions;  // 0 smash and crash, 1 police chase
    int spawnCount = 0;
    float actualGametime = 0;
    int HELP_MAX_LEVELS = 3;
    static int dontShowPoliceChaseAlert, dontShowSmashAlert;
    engine::Ref<engine::Camera> _camera;
    float zoomValue = 0;
    int lapPopUpFlag = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by other race scripts.
    void HapticFeedBack(int feedbackType);
    void shakeCamera();
    void setBend();
    // Signs a bend this long gets on each side of its middle one.
    static int signPairs(float bendLength);
    void setPointer(engine::GameObject& target);
    void setRanks();
    void checkWhetherReached();
    static std::string getTimeString(float seconds);
    void knockOutLastOne();
    void popUpKOLabel();
    void hideOpponents();
    engine::Seq enableSpawningOpponents();
    engine::Seq spawnOneOpponent();
    engine::Seq spawnTraffic();
    engine::Seq focusDamagedOpponent();
    engine::Seq showTakeDownPopUp();
    // Smash and shooting messages on the lap label: the goal, each smash, a
    // crash, a car of the wrong colour.
    engine::Seq showSmashedPopUp();
    engine::Seq showWrongSmashedPopUp();
    // The smash-and-crash win: celebration, then the race is won.
    engine::Seq displaySmashCrashStats();
    // Shooting: the series bar and the power bar after the series changed.
    engine::Seq SetMultipierBar();
    void ResetWeaponScale();

    // Help pop-ups, offered in the police chase and smash and crash up to
    // HELP_MAX_LEVELS; the in-race help button and the panel's two buttons.
    engine::Seq showHelpPopUp();
    void Help();
    void Resume();
    void DontshowAgain();
    engine::Seq DisableHelp();
    // Police-chase rule of each step: release the first target, hold the
    // camera on a target, warn of time, point back at a target behind,
    // drive on after the win.
    void manageHPType();
    // Smash and crash: time warning, the win once enough cars are smashed,
    // straight on after it, the camera on a wreck.
    void manageSmashAndCrash();
    // Shooting: the hit series turned into the gun's power, its icon, bars
    // and messages.
    void manageShooting();
    // Gun power for a series of hits: one level per three, nine at most.
    static int powerForSeries(int series);
    // Names of the target colours, matching `colors`, for the HUD.
    std::vector<std::string> colorNames;
    // One celebration burst around the player's car.
    void animateWinEffect();

    // The player's car as the race reads it: `player`, else the stand-in.
    static Vehicle* playerCar();
    // Traffic cars that join a police chase on a level: a random whole
    // number between the two bounds.
    static std::pair<int, int> policeTrafficBand(int level);
    // Track units per lap: whole cycles of road templates nearest the wanted
    // length, an exact half rounding down.
    static int roundedLapLength(int trackLength, int cycleLength);

    // Every grid car (children of opponentsParent), in grid order.
    // The list is reused from call to call; copy it before making or
    // destroying cars while walking it.
    const std::vector<Vehicle*>& gridCars() const;

  private:
    mutable std::vector<Vehicle*> gridCars_;
    mutable const engine::GameObject* gridCarsParent_ = nullptr;
    mutable uint64_t gridCarsVersion_ = 0;
    engine::RawImage* helpPicture() const;
    void timeWarning();
    void cameraHold();
    // After a win: throttle held, the sun turned with the car.
    void driveOn(bool straight);
    // Enough cars smashed or shot for a win not yet started.
    bool goalMet() const;
    void changeGunDisplay();
    // Pops a label in from nothing: scale 0, shown, grown to `to`.
    void popIn(engine::Text& label, engine::Vec3 to, engine::EaseType ease);
    // Four double bursts, the last pause `lastPause`, then the race is won.
    engine::Seq celebrateWin(double lastPause);
    engine::Seq setUp();
    engine::Seq hidePopUpLabel();
    engine::Seq delayedCall();
    engine::Seq showPositionPopUp();
    engine::Seq showLapPopUp();
    void blinkLastPlaceAlert();
    void dropPlayerToLastPlace(Vehicle& me);
    void setUpMode();
    void layStartingRoad();
    void buildGrid();
    // Copies of effects, sequence records and frames for what the field can
    // have at once, so that the race allocates none of them in play.
    void reserveForPlay();
    // Room in the pop-up label for the longest message it shows, counts and all.
    static constexpr size_t POP_UP_CHARACTERS = 48;
    void placeCoinSetsAndGates();
    void runOpeningCameraHold();

    // Race loop.
    void setInputs();
    void setCamera();
    void rollCamera();
    void moveRoads();
    void recycle(engine::Ref<engine::GameObject>& segment,
                 const engine::Ref<engine::GameObject>& inFront);
    void easeBend();
    void driftPlayer(float direction);

    engine::SeqHandle positionPopUp_, lapPopUp_;
};

// Depth of a road segment: the z size of its collider's world bounds.
float segmentDepth(engine::GameObject& segment);

}  // namespace bendway
