// A small race scene for the race controller's tests: the controller on a
// camera with a world bend, theme scenes with box-collider road templates,
// a track map with waypoints under a canvas, a lap arch, labels and alert
// images, a knock-out label and celebration template, and a bare vehicle
// record standing in for the player's car.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/race/ThemeHolder.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "game/vehicles/Opponent.h"

namespace bendway::test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Adds nothing to Vehicle, so the driving code of Player and Opponent does not run on it and a
// test can set speed and distance itself.
struct StandInCar : Vehicle {};

// What a test may vary in the scene. The defaults give a complete lap race, so a test sets only
// the values it is about.
struct RaceSetup {
    int gameType = GameType::LAP_RACE;
    int level = 1;
    int trackLength = 4000;
    int levelPlayerSpeed = 175;
    int laps = 3;
    int smashCount = 4;
    int policeTargets = 3;
    int totalOpponents = 0;
    // At most 4, since buildTheme takes the names from an array of four.
    int roadTemplates = 3;
    // The length of a road box along z. Segments on the road overlap a little: with 400 the loop
    // tests find them 399.7 apart.
    float roadDepth = 400;
    float playerMaxSpeed = 2;
    bool animateCamera = true;
    bool computerDriven = false;  // grid cars drive themselves instead of standing in
    // Nine points: four bends' worth of corners round a 400 x 300 box.
    std::vector<Vec2> waypoints = {{-200, -150}, {0, -150},   {200, -150}, {200, 0},    {200, 150},
                                   {0, 150},     {-200, 150}, {-200, 0},   {-200, -100}};
};

// Makes a 10 x 10 element with a RectTransform, which click areas, images and labels here build
// on. The parent may be null, as the templates below pass it.
inline GameObject& uiElement(engine::World& w, const std::string& name, engine::Transform* parent,
                             Vec2 position = {0, 0}) {
    GameObject& o = w.createObject(name, parent);
    auto& r = o.addComponent<engine::RectTransform>();
    r.setSizeDelta({10, 10});
    r.setAnchoredPosition(position);
    return o;
}

// The name is captured by value because the template is kept and run later, when the argument it
// came from may be gone.
inline engine::Template uiTemplate(const std::string& name) {
    return {name, [name](engine::World& w) -> GameObject& {
                GameObject& o = uiElement(w, name, nullptr);
                o.addComponent<engine::UiImage>();
                return o;
            }};
}

inline engine::Template labelTemplate(const std::string& name) {
    return {name, [name](engine::World& w) -> GameObject& {
                GameObject& o = uiElement(w, name, nullptr);
                o.addComponent<engine::Text>();
                return o;
            }};
}

inline engine::Template boxTemplate(const std::string& name, Vec3 size) {
    return {name, [name, size](engine::World& w) -> GameObject& {
                GameObject& o = w.createObject(name);
                o.addComponent<engine::BoxCollider>(Vec3(0), size);
                return o;
            }};
}

inline engine::Template carTemplate(const std::string& name, bool computerDriven = false) {
    return {name, [name, computerDriven](engine::World& w) -> GameObject& {
                GameObject& o = w.createObject(name);
                if (computerDriven) {
                    auto& car = o.addComponent<Opponent>();
                    // Opponent gets its health bar and pointer by plain pointer fields, so these
                    // children are made and wired by hand. The bar sits one level deeper, under a
                    // parent of its own.
                    GameObject& bar = w.createObject("HealthBarParent", &o.transform());
                    car.healthBar = &w.createObject("HealthBar", &bar.transform());
                    car.pointer = &w.createObject("Pointer", &o.transform());
                    o.addComponent<OppTextureManager>();
                    return o;
                }
                o.addComponent<StandInCar>();
                return o;
            }};
}

// The scene without the test framework; RaceFixture below joins the two. The raw pointers refer to
// objects in the world and are null until build has run. Build once per scene, since waypoints are
// appended and not cleared first.
struct RaceScene {
    engine::World world;
    GamePlay* race = nullptr;
    MapManager* map = nullptr;
    StandInCar* player = nullptr;
    engine::Camera* camera = nullptr;
    engine::WorldBend* bend = nullptr;
    GameObject* lapArch = nullptr;
    GameObject* hud = nullptr;
    GameObject* gameOver = nullptr;
    std::vector<engine::RectTransform*> waypoints;

    void build(const RaceSetup& s) {
        auto& prefs = world.prefs();
        // Mode and level reach the controller through the prefs, so they are written before it is
        // created.
        prefs.setInt(keys::GAME_TYPE, s.gameType);
        prefs.setInt(keys::SELECTED_LEVEL, s.level);
        // A theme scene is registered for each level from 1 to 30. The lambda copies the set-up
        // because it runs when the scene is loaded, and by then the caller's set-up, often a
        // temporary, may be gone.
        for (int level = 1; level <= 30; ++level)
            world.scenes().add("ThemeHolder_" + std::to_string(level),
                               [s, level](engine::World& w) { buildTheme(w, s, level); });

        world.build([&] {
            GameObject& cam = world.createObject("RaceCamera");
            camera = &cam.addComponent<engine::Camera>();
            bend = &cam.addComponent<engine::WorldBend>();
            race = &cam.addComponent<GamePlay>();
            race->animateCamera = s.animateCamera;
            race->totalOpponents = s.totalOpponents;
            race->skyMaterial = std::make_shared<engine::Material>();
            race->signBoardTemplate = boxTemplate("Sign", {1, 1, 1});
            race->rankLine = uiTemplate("RankLine");
            race->rankDot = uiTemplate("RankDot");
            // Ten templates: indices 0 to 7 are named "Rival", 8 and 9 "Traffic", so a test can
            // tell by name which group a car came from.
            for (int i = 0; i < 10; ++i)
                race->opponentTemplates.push_back(
                    carTemplate(i < 8 ? "Rival" : "Traffic", s.computerDriven));

            GameObject& canvas = world.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::RectTransform>();
            hud = &uiElement(world, "HUD", &canvas.transform());
            gameOver = &uiElement(world, "GameOver", &canvas.transform());
            race->gamePlayCanvases = {hud};
            race->gameOverCanvas = gameOver;
            auto label = [&](const char* name) {
                return &uiElement(world, name, &hud->transform()).addComponent<engine::Text>();
            };
            race->popUpLabel = label("PopUp");
            race->lapPopUpLabel = label("LapPopUp");
            race->positionPopUpLabel = label("PositionPopUp");
            race->rankLineParent =
                &uiElement(world, "RankStrip", &hud->transform()).addComponent<engine::UiImage>();
            auto image = [&](const char* name, GameObject& parent) {
                return &uiElement(world, name, &parent.transform()).addComponent<engine::UiImage>();
            };
            race->whiteAlertBg = image("WhiteAlertBg", *hud);
            race->targetIndicator = image("TargetIndicator", *hud);
            // The result is not kept. This image only has to exist as a child of the indicator.
            image("TargetsLeft", race->targetIndicator->gameObject());
            race->positionAlertBg = image("PositionAlertBg", *hud);
            race->positionAlert = image("PositionAlert", race->positionAlertBg->gameObject());
            // Only the image components are switched off; their objects stay active.
            race->positionAlertBg->setEnabled(false);
            race->positionAlert->setEnabled(false);
            race->koLabelTemplate = labelTemplate("KoLabel");
            // A bare named object is enough, as tests only count how many effects were made.
            race->winEffect = {"WinEffect", [](engine::World& w) -> GameObject& {
                                   return w.createObject("WinEffect");
                               }};

            GameObject& mapObject = uiElement(world, "Map", &hud->transform());
            map = &mapObject.addComponent<MapManager>();
            map->trackLength = s.trackLength;
            map->levelPlayerSpeed = s.levelPlayerSpeed;
            map->laps = s.laps;
            map->smashCount = s.smashCount;
            map->smashColor = 2;
            map->policeModeTotalOpponents = s.policeTargets;
            GameObject& points = uiElement(world, "Waypoints", &mapObject.transform());
            map->waypointsParent = points.getComponent<engine::RectTransform>();
            // Made in the order of the set-up's list, so waypoints[i] is the element for
            // s.waypoints[i].
            for (size_t i = 0; i < s.waypoints.size(); ++i)
                waypoints.push_back(uiElement(world, "Waypoint" + std::to_string(i),
                                              &points.transform(), s.waypoints[i])
                                        .getComponent<engine::RectTransform>());
            map->playerPoint = uiElement(world, "Arrow", &mapObject.transform())
                                   .getComponent<engine::RectTransform>();
            map->playerPointDummy = uiElement(world, "ArrowDummy", &mapObject.transform())
                                        .getComponent<engine::RectTransform>();

            lapArch = &world.createObject("LapArch");
            // Starts 20 units along z from the origin, so it is soon passed once the car moves.
            lapArch->transform().setPosition({0, 0, 20});
            race->lapArch = lapArch;
            race->startArch = &world.createObject("Start", &lapArch->transform());
            race->finishArch = &world.createObject("Finish", &lapArch->transform());

            GameObject& car = world.createObject("Player");
            world.createObject("CameraParent", &car.transform());
            player = &car.addComponent<StandInCar>();
            player->maxSpeed = s.playerMaxSpeed;
            player->acceleration = 0.01f;
            player->name = "You";
        });
        // A static, set after build and before the first step, so set-up finds this car as the
        // player when it runs. Each build points it at the new scene's car.
        GamePlay::playerStandIn = player;
    }

    static void buildTheme(engine::World& w, const RaceSetup& s, int level) {
        w.build([&] {
            auto& theme = w.createObject("Theme").addComponent<ThemeHolder>();
            // The blue part carries the level, so the sky shows which theme was loaded: level 15
            // gives 0.5.
            theme.skyColor = {0.1f, 0.2f, float(level) / 30, 1};
            const char* names[] = {"RoadA", "RoadB", "RoadC", "RoadD"};
            for (int i = 0; i < s.roadTemplates; ++i)
                theme.roadTemplates.push_back(boxTemplate(names[i], {18, 1, s.roadDepth}));
        });
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Steps until set-up has laid the road; false when it never does.
    bool runSetUp(const RaceSetup& s = {}) {
        // Set-up takes some steps after build, and a lap length above 0 marks its end. It stops at
        // the first such step, or gives up after ten and returns false, so the caller should
        // assert the result.
        build(s);
        for (int i = 0; i < 10 && race->lapLength == 0; ++i) step();
        return race->lapLength > 0;
    }
    // Counts objects by exact name, inactive ones included, so segments waiting in the pool count
    // too. Those already being destroyed are left out, though they are still in the list.
    int count(const std::string& name) const {
        int n = 0;
        for (auto& o : world.objects())
            if (o->name() == name && !o->isDestroying()) ++n;
        return n;
    }
};

struct RaceFixture : ::testing::Test, RaceScene {};

}  // namespace bendway::test
