/*
 * Builds the race scene from the stored game type and level. The camera comes first because the
 * GamePlay script sits on it, and the later steps fill that script's fields with the objects they
 * make: light, arch, banners, pointers and the top-down view. The start signal hangs on the arch
 * and is then passed to the race HUD, so arch, signal and HUD must be built in that order. Cars,
 * rivals and track items are handed over as templates here, not placed in the scene.
 */
#include "game/scenes/GamePlayScene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBend.h"
#include "game/autopilot/Autopilot.h"
#include "game/content/LevelData.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Themes.h"
#include "game/content/art/TrackFurniture.h"
#include "game/race/CarSelector.h"
#include "game/race/GamePlay.h"
#include "game/race/MipmapCamera.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/PlayerCars.h"
#include "game/scenes/RaceHud.h"
#include "game/scenes/RaceReport.h"
#include "game/scenes/RivalCars.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/SoundBank.h"
#include "game/scenes/TrackItems.h"
#include "game/services/GameServices.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Where the race camera sits behind and above the player's car.
const Vec3 CAMERA_POSITION{0, 3.4f, -7.4f};
constexpr float CAMERA_PITCH = 11;
// The sky hangs far in front of the camera, its lower edge just under the horizon.
constexpr float SKY_DISTANCE = 900;
// These heights are in the tilted camera's own space. Pitched down 11 degrees, it sees the horizon
// at 900 * tan(11) = about 175 up, so a lower edge at 110 leaves no gap above the ground. A change
// of pitch or distance needs a new SKY_BOTTOM.
constexpr float SKY_BOTTOM = 110, SKY_TOP = 760, SKY_HALF_WIDTH = 1500;

MeshData skyQuad() {
    float d = SKY_DISTANCE, x = SKY_HALF_WIDTH;
    return MeshBuilder::quad({-x, SKY_TOP, d}, {x, SKY_TOP, d}, {x, SKY_BOTTOM, d},
                             {-x, SKY_BOTTOM, d});
}

// Joins the lamps into one mesh, each moved to its place, so that a single material colours them
// all at once.
MeshData signalLamps() {
    const art::StartSignalModel& s = art::startSignal();
    MeshData m;
    for (size_t i = 0; i < s.lamps.size(); ++i)
        MeshBuilder::append(m, s.lamps[i], glm::translate(Mat4(1), s.lampPositions[i]));
    return m;
}

// `race` is set here to the new GamePlay on the camera; the caller's pointer is null until then.
GameObject& buildCamera(World& w, GamePlay*& race, int theme) {
    GameObject& cam = w.createObject("RaceCamera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(CAMERA_POSITION);
    cam.transform().setEulerAngles({CAMERA_PITCH, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.fieldOfView = 65;
    camera.nearClip = 0.3f;
    // This must stay beyond the sky at 900 and the backdrop at 901, or they are cut off.
    camera.farClip = 1000;
    cam.addComponent<WorldBend>();
    cam.addComponent<AudioListener>();
    race = &cam.addComponent<GamePlay>();

    auto sky = Material::make({1, 1, 1, 1}, false);
    // The sky hangs on the camera and must stay flat while the track bends.
    sky->bend = false;
    sky->doubleSided = true;
    meshChild(w, cam, "Sky", {0, 0, 0}, namedMesh("skyQuad", skyQuad), sky);
    race->skyMaterial = sky;
    // Below the sky picture, far ground where the bend swings the near ground aside.
    camera.backdrop = {true, SKY_DISTANCE + 1,
                       art::mixColor(art::groundColor(theme), art::skyColor(theme), 0.3f)};
    return cam;
}

GameObject& buildLapArch(World& w, GamePlay& race) {
    const art::ArchModel& a = art::lapArch();
    GameObject& arch = w.createObject("LapArch");
    arch.transform().setPosition({0, 0, 45});
    arch.addComponent<MeshRenderer>(meshOf(a.frame), vertexColored());
    race.startArch = meshChild(w, arch, "StartBanner", a.bannerPosition, meshOf(a.banner),
                               textured(textureOf(art::startBanner())));
    // Both banners use the same mesh at the same place, so only one should be active at a time;
    // the finish banner starts hidden.
    GameObject& finish = meshChild(w, arch, "FinishBanner", a.bannerPosition, meshOf(a.banner),
                                   textured(textureOf(art::finishBanner())));
    finish.setActive(false);
    race.finishArch = finish;
    race.lapArch = arch;
    return arch;
}

// The start signal under the arch's beam: its lamps take the material colour.
GameObject& buildStartSignal(World& w, GameObject& arch) {
    const art::StartSignalModel& s = art::startSignal();
    // The signal has a material of its own, so recolouring the lamps leaves the housing, which
    // draws with vertex colours, as it is.
    auto lamps = Material::make({1, 0, 0, 1}, false);
    GameObject& signal =
        meshChild(w, arch, "StartSignal", art::lapArch().bannerPosition + Vec3(0, -1.9f, -0.4f),
                  namedMesh("signalLamps", signalLamps), lamps);
    meshChild(w, signal, "Housing", {0, 0, 0}, meshOf(s.housing), vertexColored());
    return signal;
}

// The small top-down view beside the race panel: it follows the player's car.
// On a phone the driving buttons take the right side, so it moves to the
// left, between the rank board and the bars.
GameObject& buildTopDownCamera(World& w) {
    GameObject& cam = w.createObject("MipmapCamera");
    cam.transform().setPosition({0, 80, 0});
    cam.transform().setEulerAngles({90, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 28;
    camera.nearClip = 1;
    camera.farClip = 200;
    camera.depth = 1;
    // Without the bend, the view from above shows cars and track where they really are.
    camera.applyBend = false;
    camera.backgroundColor = {0.12f, 0.14f, 0.18f, 1};
    // Both places keep a margin of 0.015 of the screen's width: the phone's view starts at 0.015,
    // and the other ends at 0.84 + 0.145 = 0.985.
    camera.viewport = isPhone(w.platform()) ? ViewportRect{0.015f, 0.285f, 0.09f, 0.165f}
                                            : ViewportRect{0.84f, 0.20f, 0.145f, 0.30f};
    cam.addComponent<MipmapCamera>();
    return cam;
}

void setEditorValues(GamePlay& race) {
    race.minX = -9;
    race.maxX = 9;
    race.totalOpponents = 15;
    race.totalCheckpoints = 3;
    race.totalCoins = 30;
    // Target colours are numbered from 1 but land in the list from 0. The names below are written
    // out by hand, so a new colour needs its name added there too.
    for (int c = 1; c <= art::TARGET_COLOR_COUNT; ++c) race.colors.push_back(art::targetColor(c));
    race.colorNames = {"RED", "BLUE", "GREEN", "YELLOW", "PURPLE"};
    race.opponentTemplates = opponentTemplates();
    race.signBoardTemplate = signBoardTemplate();
    race.checkpointTemplate = checkpointTemplate();
    race.winEffect = winEffectTemplate();
}

}  // namespace

void buildGamePlayScene(World& world) {
    addSoundBank(world);
    addAdsHandler(world);
    // A missing setting falls back to game type 0 and level 1.
    int gameType = keys::readInt(world.prefs(), keys::GAME_TYPE, 0);
    int level = keys::readInt(world.prefs(), keys::SELECTED_LEVEL, 1);

    GamePlay* race = nullptr;
    // A negative theme index becomes 0, so the ground and sky colours are looked up with a usable
    // number.
    buildCamera(world, race, std::max(0, art::themeIndex(levelData(level).theme)));
    setEditorValues(*race);

    GameObject& sun = world.createObject("DirectionalLight");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();
    race->directionalLight = sun;

    GameObject& arch = buildLapArch(world, *race);
    GameObject& signal = buildStartSignal(world, arch);
    race->pointer = buildAheadPointer(world);
    // The back pointer borrows the ahead pointer's mesh, so buildAheadPointer must have run first.
    // The race is given the child, not the holder that it hangs from.
    GameObject& back = meshChild(
        world, world.createObject("OpponentBackPointerHolder"), "OpponentBackPointer",
        {0, 0.4f, -2.5f}, race->pointer->getComponent<MeshRenderer>()->mesh, vertexColored(false));
    // Half a turn about its own z axis puts the borrowed mesh upside down.
    back.transform().setLocalEulerAngles({0, 0, 180});
    race->opponentBackPointer = back;


    auto& selector = world.createObject("CarSelector").addComponent<CarSelector>();
    // Both sets of templates are handed over, so the choice between them is left to the selector.
    selector.carTemplates = playerCarTemplates(false);
    selector.carTemplatesHP = playerCarTemplates(true);

    // Needs the race script and the start signal, so it comes after both are made.
    buildRaceHud(world, *race, signal, gameType);
    // An in-race view: it goes with the race's canvases when the race ends.
    if (gameType != GameType::SHOOTING)
        race->gamePlayCanvases.push_back(buildTopDownCamera(world));
    // Takes the end screens' leaderboard submissions.
    world.createObject("GameServices").addComponent<GameServices>();
    addRaceReport(world);
    if (world.options().autopilot) world.createObject("Autopilot").addComponent<Autopilot>();
}

}  // namespace bendway::scenes
