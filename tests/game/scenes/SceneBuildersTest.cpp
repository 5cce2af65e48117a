// The scene builders' content: theme scenes per level, the player's
// machines, pick-up sets and the sound bank's life across scene loads.
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "game/content/LevelData.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/race/ThemeHolder.h"
#include "game/scenes/PlayerCars.h"
#include "game/scenes/RivalCars.h"
#include "game/scenes/SoundBank.h"
#include "game/scenes/TrackItems.h"
#include "game/services/SoundBase.h"
#include "game/vehicles/Player.h"

using namespace engine;
using namespace bendway;

namespace {

// Builds the theme scenes, pick-up sets, cars and sound bank in a bare world and checks the
// finished objects against the level data and the parts the game code uses. The fixture only
// registers the scenes; a test then loads one by name or instantiates templates directly.
// ThemeHolder::agent, MapManager::agent and SoundBase::Instance are statics filled by what was
// built, so they are read after the load or build concerned. Loops over templates destroy each
// object before making the next.
struct SceneBuilders : ::testing::Test {
    World world;
    SceneBuilders() { registerScenes(world.scenes()); }
};

TEST_F(SceneBuilders, EveryThemeSceneCarriesItsLevel) {
    // Levels count from 1, and the same number picks both the scene name and the level data.
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        ASSERT_TRUE(world.scenes().loadNow("ThemeHolder_" + std::to_string(n)));
        const LevelData& level = levelData(n);
        // Fetched again in each round, because each load brings its own holder and map; a pointer
        // kept from the previous level would be stale.
        ThemeHolder* theme = ThemeHolder::agent.get();
        MapManager* map = MapManager::agent.get();
        ASSERT_TRUE(theme && map) << "level " << n;
        EXPECT_TRUE(theme->skyTexture);
        ASSERT_EQ(theme->roadTemplates.size(), 3u);
        for (const Template& t : theme->roadTemplates) {
            GameObject& segment = world.instantiate(t);
            // The depth is measured on a built segment, not read from the template, so it covers
            // what the pieces really span.
            EXPECT_FLOAT_EQ(segmentDepth(segment), 400) << t.name;
            world.destroy(&segment);
        }
        EXPECT_EQ(map->levelPlayerSpeed, level.levelPlayerSpeed) << "level " << n;
        EXPECT_EQ(map->policeModeTotalOpponents, level.policeModeTotalOpponents);
        // Compares counts only: a set name without a template would leave the map one entry short
        // of the level data.
        EXPECT_EQ(map->coinSets.size(), level.coinSets.size()) << "every set name has a template";
        ASSERT_TRUE(map->waypointsParent);
        ASSERT_EQ(map->waypointsParent->transform().childCount(), int(level.waypoints.size()));
        auto* last = map->waypointsParent->transform()
                         .children()
                         .back()
                         ->gameObject()
                         .getComponent<RectTransform>();
        // With the count already matched, the last point landing in its place shows that the list
        // was laid out through to its end.
        EXPECT_EQ(last->anchoredPosition(), level.waypoints.back());
        EXPECT_TRUE(map->playerPoint && map->playerPointDummy);
    }
}

TEST_F(SceneBuilders, PickUpSetsByName) {
    struct Case {
        const char* name;
        const char* firstTag;
    };
    // The tag of the first child tells the sets apart; the mixed set has to begin with fuel.
    for (Case c : {Case{"nitro", "Nitro"}, Case{"fuel", "Fuel"}, Case{"coins", "Coin"},
                   Case{"fuelNitro", "Fuel"}}) {
        Template t = scenes::pickUpSetTemplate(c.name);
        ASSERT_TRUE(t) << c.name;
        GameObject& set = world.instantiate(t);
        ASSERT_EQ(set.transform().childCount(), 3) << c.name;
        EXPECT_EQ(set.transform().child(0)->gameObject().tag(), c.firstTag) << c.name;
        EXPECT_TRUE(set.getComponent<Vehicle>()) << "sets travel along the track";
    }
    // An unknown name gives an empty template that tests false, so callers can check the result
    // before instantiating it.
    EXPECT_FALSE(scenes::pickUpSetTemplate("bananas"));
}

TEST_F(SceneBuilders, PlayerMachinesHaveEveryPartTheCarDrives) {
    // The police machines are a separate list of the same length, and they must carry the same
    // parts as the racing ones.
    for (bool police : {false, true}) {
        auto templates = scenes::playerCarTemplates(police);
        ASSERT_EQ(templates.size(), 8u);
        for (const Template& t : templates) {
            GameObject& car = world.instantiate(t);
            Player* p = car.getComponent<Player>();
            ASSERT_TRUE(p) << t.name;
            EXPECT_TRUE(p->body && p->innerCar && p->wheelsParent && p->speedPointer) << t.name;
            EXPECT_GE(p->wheelsParent->transform().childCount(), 2) << t.name;
            EXPECT_TRUE(p->positionLabel && p->superscriptLabel && p->lapLabel &&
                        p->shootingScoreLabel);
            EXPECT_TRUE(p->healthBar && p->fuelBar && p->nitroEffect && p->speedLineEffect);
            EXPECT_TRUE(p->leavesLeft && p->leavesRight && p->dustLeft && p->dustRight);
            EXPECT_TRUE(p->blades && p->siren && p->bladeParticleEffect && p->target3dLabel);
            EXPECT_TRUE(p->handleBorderMat && p->glovesMat && p->tyresMat && p->handleMaterial);
            EXPECT_GE(p->textures.size(), 5u) << "four paints and the police paint";
            // One handle texture for each paint, so that an index into one list is also valid in
            // the other.
            EXPECT_EQ(p->handleTextures.size(), p->textures.size());
            EXPECT_EQ(p->handleDetailsTextures.size(), 2u);
            EXPECT_TRUE(p->carEffect && p->sirenEffect);
            EXPECT_TRUE(car.transform().find("CameraParent")) << t.name;
            EXPECT_TRUE(car.getComponent<BoxCollider>()) << t.name;
            auto* paint = p->body->getComponent<MeshRenderer>();
            ASSERT_TRUE(paint && paint->material);
            // The police paint is the last of the list and the default racing paint the first:
            // with five textures, index 4 or index 0. Adding a paint after the police one would
            // break this.
            EXPECT_EQ(paint->material->texture, police ? p->textures.back() : p->textures.front())
                << t.name;
            world.destroy(&car);
        }
    }
}

// Seen from the race camera at a distance where the car is so many pixels
// across: near it draws whole; smaller, its frame, rider and wheels draw
// stand-ins; smallest, its painted body too, in its paint still.
TEST_F(SceneBuilders, SmallOnScreenCarsDrawStandInsInTheirPaint) {
    Camera& camera = world.createObject("Camera").addComponent<Camera>();
    camera.fieldOfView = 65;
    std::vector<Template> cars = scenes::opponentTemplates();
    cars.push_back(scenes::playerCarTemplates(false)[0]);
    cars.push_back(scenes::playerCarTemplates(true)[3]);
    for (const Template& t : cars) {
        SCOPED_TRACE(t.name);
        GameObject& car = world.instantiate(t);
        // Rivals keep their body under Center and the player's cars under InnerCar, so the second
        // path is tried when the first finds nothing.
        Transform* body = car.transform().find("Center/Body");
        if (!body) body = car.transform().find("InnerCar/Body");
        ASSERT_TRUE(body);
        const MeshRenderer& paint = *body->gameObject().getComponent<MeshRenderer>();
        ASSERT_TRUE(paint.lowMesh);
        std::vector<MeshRenderer*> parts;
        car.getComponentsInChildren(parts);
        Vec3 size = car.getComponent<BoxCollider>()->size;
        // Distance at which the car would be one pixel across: half the box's diagonal over the
        // tangent of half the 65 degree field, times the 720 rows. A diagonal of 4 gives about
        // 2260, so 100 pixels means a distance of about 22.6 and 8 pixels about 283.
        float pixelsAt1 = glm::length(size) * 0.5f / std::tan(32.5f * DEG2RAD) * 720;
        struct Case {
            float pixels;
            bool standIns, paintStandIn;
        } table[] = {{100, false, false}, {22, true, false}, {8, true, true}};
        for (const Case& c : table) {
            car.transform().setPosition({0, 0, pixelsAt1 / c.pixels});
            RenderFrame frame;
            world.render().buildFrame(frame, 1280, 720);
            // Gives the material of the first draw that uses the mesh, or null when the mesh is
            // not drawn, so one lookup answers both whether and how it was drawn.
            auto drawn = [&](const Mesh* m) {
                for (const DrawCall& d : frame.passes.at(0).draws)
                    if (d.mesh == m) return d.material;
                return static_cast<const Material*>(nullptr);
            };
            bool anyStandIn = false;
            for (const MeshRenderer* r : parts)
                anyStandIn = anyStandIn || (r->lowMesh && drawn(r->lowMesh.get()));
            EXPECT_EQ(anyStandIn, c.standIns) << c.pixels;
            const Mesh* paintMesh = c.paintStandIn ? paint.lowMesh.get() : paint.mesh.get();
            EXPECT_EQ(drawn(paintMesh), paint.material.get()) << c.pixels;
            EXPECT_TRUE(paint.material->texture) << c.pixels;
        }
        world.destroy(&car);
        // Lets the destroyed car go, so that its draws do not mix with those of the next one.
        world.step();
    }
}

TEST_F(SceneBuilders, TheFirstSoundBankOutlivesSceneLoadsAndLaterOnesGo) {
    SoundBase::play(&SoundBase::click);  // no bank yet: nothing happens
    world.scenes().loadNow("ThemeHolder_1");
    scenes::addSoundBank(world);
    SoundBase* first = SoundBase::Instance.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->audioSource);
    EXPECT_EQ(first->gameplayMusics.size(), 3u);
    EXPECT_TRUE(first->countdown && first->goNow && first->fuelLow);

    // A second load and a second bank repeat what happens when the game moves between scenes.
    world.scenes().loadNow("ThemeHolder_2");
    scenes::addSoundBank(world);
    // The surplus bank may still be waiting for its destruction, so a frame runs before anything
    // is counted.
    world.step();
    EXPECT_EQ(SoundBase::Instance.get(), first);
    int banks = 0;
    // Objects already on their way out are left out of the count, since they can still be in the
    // world's list.
    for (auto& o : world.objects())
        if (o->getComponent<SoundBase>() && !o->isDestroying()) ++banks;
    EXPECT_EQ(banks, 1);
    // The surviving bank must still take a play call after the scene it was made in has been
    // replaced.
    SoundBase::play(&SoundBase::click);
}

}  // namespace
