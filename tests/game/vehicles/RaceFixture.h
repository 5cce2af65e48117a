// A race controller standing still (its object inactive, so it neither sets
// itself up nor runs the race loop) whose fields the tests set directly, a
// lap arch, and a player car with the parts its scripts touch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Player.h"

namespace bendway::vehicletests {

// Each call makes a separate texture, so tests can tell paints apart by pointer without looking at
// pixels.
inline engine::TexturePtr solidTexture(unsigned char shade) {
    return std::make_shared<engine::Texture>(engine::Image(2, 2, {shade, shade, shade, 255}));
}

struct RaceFixture : ::testing::Test {
    // Owns the objects the two pointers below refer to. A new fixture is made for each test, so
    // nothing in the world carries over.
    engine::World world;
    GamePlay* race = nullptr;
    engine::GameObject* arch = nullptr;

    void SetUp() override {
        engine::GameObject& holder = world.createObject("Race");
        // Has to come before the controller is added, or the controller would be added to an
        // active object and could start.
        holder.setActive(false);
        race = &holder.addComponent<GamePlay>();
        // The inactive controller does not register itself, so the tests do it for the code that
        // reaches the race through this static.
        GamePlay::agent = race;
        arch = &world.createObject("LapArch");
        race->lapArch = arch;
        race->lapLength = 1000;
        race->totalLaps = 3;
        race->gameType = GameType::LAP_RACE;
        race->raceStatus = RaceStatus::RACING;
        race->control_type = CONTROLS_TYPE::Touch;
    }

    void TearDown() override {
        // Statics outlive the fixture, while its world goes away right after this. Left set, they
        // would point to destroyed objects in the next test.
        GamePlay::agent = nullptr;
        GamePlay::player = nullptr;
        resetRaceStatics();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    // Three paints: two the player cycles through and the police paint last.
    Player& makePlayer(const std::function<void(Player&)>& extra = {}) {
        Player* p = nullptr;
        // The parts are attached inside the build, so they are in place when the car sets itself
        // up. The callback runs last and can add to or replace what was wired here.
        world.build([&] {
            engine::GameObject& car = world.createObject("Player");
            p = &car.addComponent<Player>();
            engine::GameObject& body = world.createObject("Body", &car.transform());
            body.addComponent<engine::MeshRenderer>(nullptr, engine::Material::make({1, 1, 1, 1}));
            p->body = &body;
            p->innerCar = &world.createObject("InnerCar", &car.transform());
            engine::GameObject& dash = world.createObject("Dash", &car.transform());
            auto label = [&](const char* name) {
                return engine::Ref<engine::TextMesh>(
                    world.createObject(name, &dash.transform()).addComponent<engine::TextMesh>());
            };
            p->positionLabel = label("Position");
            p->superscriptLabel = label("Suffix");
            p->lapLabel = label("Lap");
            p->speedPointer = &world.createObject("Needle", &dash.transform());
            p->textures = {solidTexture(10), solidTexture(20), solidTexture(30)};
            p->handleTextures = {solidTexture(11), solidTexture(21), solidTexture(31)};
            if (extra) extra(*p);
        });
        // The world owns the car; the reference is good until the car is destroyed.
        return *p;
    }

    // Needs a car with a body. The raw pointer is for comparing only and keeps nothing alive.
    engine::Texture* bodyTexture(Player& p) {
        return p.body->getComponent<engine::MeshRenderer>()->material->texture.get();
    }
};

}  // namespace bendway::vehicletests
