// The orbit camera on a real world, driven by scripted mouse and keys: a
// camera without a target keeps its place, the distance stays within its
// limits whatever the wheel or the Control-Alt zoom ask, the vertical angle
// is held at its limit, the middle button pans, a phone only holds the
// distance, and on the garage and the leaderboard a drag turns the view
// without pressing the buttons under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/core/Json.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LeaderboardMenu.h"
#include "game/menus/VehicleSelection.h"
#include "game/race/CameraOrbit.h"
#include "game/scenes/LeaderboardScene.h"
#include "game/scenes/VehicleSelectionScene.h"
#include "game/state/PrefKeys.h"

namespace bendway {
namespace {

using namespace engine;

constexpr int MIDDLE = 2;

struct Orbit {
    World world;
    Ref<CameraOrbit> orbit;
    Ref<GameObject> camera;

    explicit Orbit(Platform platform = Platform::Desktop)
        : world(WorldOptions{.platform = platform}) {
        world.input().setBackend(std::make_unique<ScriptedInput>());
    }
    // A camera placed before its orbit script wakes.
    void make(Vec3 position, Vec3 euler, float distance = 5, GameObject* target = nullptr) {
        world.build([&] {
            GameObject& cam = world.createObject("Camera");
            cam.transform().setPosition(position);
            cam.transform().setEulerAngles(euler);
            auto& o = cam.addComponent<CameraOrbit>();
            o.distance = distance;
            if (target) o.target = target;
            orbit = &o;
            camera = &cam;
        });
        in().moveMouse(mouse_);
        world.step();
    }
    ScriptedInput& in() { return *world.input().scripted(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Moves the mouse by `delta` pixels in one step with the keys and
    // buttons given held.
    void drag(Vec2 delta, bool alt, bool control, bool middle = true) {
        if (alt) in().pressKey(Key::LeftAlt);
        if (control) in().pressKey(Key::LeftControl);
        if (middle) in().pressMouse(MIDDLE);
        world.step();
        mouse_ += delta;
        in().moveMouse(mouse_);
        world.step();
        if (alt) in().releaseKey(Key::LeftAlt);
        if (control) in().releaseKey(Key::LeftControl);
        if (middle) in().releaseMouse(MIDDLE);
        world.step();
    }
    float cameraDistance() {
        return glm::length(camera->transform().position() - orbit->target->transform().position());
    }
    Vec2 mouse_{400, 300};
};

TEST(CameraOrbit, WithoutATargetTheCameraKeepsItsPlace) {
    struct Case {
        Vec3 position, euler;
        float distance;
    };
    const Case cases[] = {
        {{0, 2, -10}, {12, 0, 0}, 5},
        {{3, 3.2f, -11.5f}, {12, 0, 0}, 11.76f},
        {{-4, 1, 6}, {30, 120, 0}, 7},
        {{0, 0, 0}, {0, 0, 0}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Orbit f;
        f.make(c.position, c.euler, c.distance);
        f.steps(60);
        GameObject* made = f.world.find("Cam Target");
        ASSERT_TRUE(made);
        EXPECT_EQ(f.orbit->target.get(), made);
        Vec3 ahead = c.position + f.camera->transform().forward() * c.distance;
        EXPECT_LT(glm::length(made->transform().position() - ahead), 1e-4f);
        EXPECT_NEAR(f.orbit->distance, c.distance, 1e-4f);
        EXPECT_LT(glm::length(f.camera->transform().position() - c.position), 1e-4f);
    }
}

TEST(CameraOrbit, TheDistanceStaysWithinItsLimits) {
    struct Case {
        const char* what;
        float notches;  // wheel notches a step, away from the player positive
        Vec2 zoomDrag;  // a Control-Alt drag, pixels in one step
        float limit;
    };
    const Case cases[] = {
        {"wheel in", 6, {0, 0}, 0.6f},
        {"wheel out", -6, {0, 0}, 20},
        {"control-alt drag down zooms out", 0, {0, -4000}, 20},
        {"control-alt drag up zooms in", 0, {0, 4000}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orbit f;
        f.make({0, 2, -10}, {12, 0, 0}, 5);
        if (c.notches != 0) {
            for (int i = 0; i < 120; ++i) {
                f.in().scroll(c.notches);
                f.world.step();
                ASSERT_GE(f.orbit->desiredDistance, 0.6f);
                ASSERT_LE(f.orbit->desiredDistance, 20);
            }
        } else {
            // One step asks for far beyond the limit; the same step's clamp holds it.
            f.drag(c.zoomDrag, true, true);
        }
        EXPECT_FLOAT_EQ(f.orbit->desiredDistance, c.limit);
        f.steps(300);
        EXPECT_NEAR(f.orbit->currentDistance, c.limit, 1e-3f);
        EXPECT_NEAR(f.cameraDistance(), c.limit, 1e-3f);
    }
}

TEST(CameraOrbit, AnAltDragOrbitsAndTheVerticalAngleIsHeldAtItsLimit) {
    struct Case {
        const char* what;
        Vec2 drag;
        float xDeg, yDeg;
    };
    // 0.1 axis units a pixel; 200 × 0.02 degrees an axis unit.
    const Case cases[] = {
        {"right: around", {100, 0}, 40, 12},
        {"down a little", {0, -20}, 0, 20},
        {"far down: held at 80", {0, -3000}, 0, 80},
        {"far up: held at -80", {0, 3000}, 0, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orbit f;
        f.make({0, 2, -10}, {12, 0, 0}, 5);
        Vec3 target = f.orbit->target->transform().position();
        f.drag(c.drag, true, false);
        EXPECT_NEAR(f.orbit->xDeg, c.xDeg, 1e-3f);
        EXPECT_NEAR(f.orbit->yDeg, c.yDeg, 1e-3f);
        // Held still, the camera eases onto the asked rotation around the same target.
        f.in().pressKey(Key::LeftAlt);
        f.in().pressMouse(MIDDLE);
        f.steps(240);
        Quat asked = eulerToQuat({c.yDeg, c.xDeg, 0});
        EXPECT_GT(std::abs(glm::dot(f.camera->transform().rotation(), asked)), 0.9999f);
        EXPECT_LT(glm::length(f.orbit->target->transform().position() - target), 1e-4f);
        EXPECT_NEAR(f.cameraDistance(), 5, 1e-3f);
    }
}

TEST(CameraOrbit, ClampAngleWrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    const Case cases[] = {{45, -80, 80, 45},    {95, -80, 80, 80},   {-95, -80, 80, -80},
                          {370, -80, 80, 10},   {-370, -80, 80, -10}, {725, -360, 360, 360},
                          {-360, -400, 400, -360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST(CameraOrbit, AMiddleDragPansTheTargetAndTheCameraWithIt) {
    Orbit f;
    f.make({0, 2, -10}, {0, 0, 0}, 5);
    Vec3 before = f.camera->transform().position();
    // 100 pixels right and 40 up: 10 and 4 axis units, half a unit each.
    f.drag({100, 40}, false, false);
    Vec3 moved = f.camera->transform().position() - before;
    EXPECT_NEAR(moved.x, -5, 1e-3f);
    EXPECT_NEAR(moved.y, -2, 1e-3f);
    EXPECT_NEAR(moved.z, 0, 1e-3f);
    EXPECT_NEAR(f.cameraDistance(), 5, 1e-3f);
}

TEST(CameraOrbit, OnAPhoneItOnlyHoldsItsDistance) {
    Orbit f(Platform::Phone);
    f.make({0, 2, -10}, {12, 0, 0}, 5);
    Vec3 before = f.camera->transform().position();
    f.drag({300, -300}, true, false);
    f.drag({300, -300}, true, true);
    f.drag({300, 300}, false, false);
    f.in().scroll(10);
    f.steps(60);
    EXPECT_FLOAT_EQ(f.orbit->desiredDistance, 5);
    EXPECT_FLOAT_EQ(f.orbit->xDeg, 0);
    EXPECT_LT(glm::length(f.camera->transform().position() - before), 1e-4f);
}

// An orbit drag over the menus' buttons, on their real scenes.
struct Menu {
    World world;
    explicit Menu(const char* scene) {
        world.input().setBackend(std::make_unique<ScriptedInput>());
        world.ui().setScreenSize(1280, 720);
        registerScenes(world.scenes());
        world.scenes().add("GamePlay", [](World&) {});
        world.prefs().setInt(keys::TOTAL_COINS, 5000);
        EXPECT_TRUE(world.scenes().loadNow(scene));
        world.step();
        world.step();
    }
    Vec2 centreOf(const char* name) {
        world.ui().layout();
        auto c = world.find(name)->getComponent<RectTransform>()->worldCorners();
        return Vec2((c[0] + c[2]) * 0.5f);
    }
    // Alt and the middle button down over one button, up over another.
    void altDrag(const char* from, const char* to) {
        ScriptedInput& in = *world.input().scripted();
        in.moveMouse(centreOf(from));
        world.step();
        in.pressKey(Key::LeftAlt);
        in.pressMouse(MIDDLE);
        world.step();
        in.moveMouse(centreOf(to));
        world.step();
        in.releaseMouse(MIDDLE);
        in.releaseKey(Key::LeftAlt);
        world.step();
        world.step();
    }
    float xDeg() { return world.findObjectOfType<CameraOrbit>()->xDeg; }
    // The orbit's angle as the scene's report section shows it.
    double reportedXDeg(const char* section) {
        Json out = Json::object();
        world.report().fill(out);
        const Json* orbit = out.find(section)->find("orbit");
        return orbit ? orbit->find("xDeg")->number() : -1;
    }
};

TEST(CameraOrbit, DragsOnTheGarageAndTheLeaderboardTurnTheViewAndPressNothing) {
    {
        Menu garage("VehicleSelection");
        int coins = garage.world.prefs().getInt(keys::TOTAL_COINS);
        garage.altDrag(scenes::GARAGE_NEXT_BUTTON, scenes::GARAGE_BUY_BUTTON);
        garage.altDrag(scenes::GARAGE_BUY_BUTTON, scenes::GARAGE_START_BUTTON);
        EXPECT_NE(garage.xDeg(), 0) << "the view turned";
        EXPECT_FLOAT_EQ(float(garage.reportedXDeg("garage")), garage.xDeg());
        EXPECT_EQ(garage.world.scenes().activeScene(), "VehicleSelection");
        EXPECT_EQ(VehicleSelection::agent->shown(), 1);
        EXPECT_EQ(garage.world.prefs().getInt(keys::TOTAL_COINS), coins);
    }
    {
        Menu board("Leaderboard");
        board.altDrag(scenes::LEADERBOARD_MODE_BUTTONS[2], scenes::LEADERBOARD_BACK_BUTTON);
        EXPECT_NE(board.xDeg(), 0);
        EXPECT_FLOAT_EQ(float(board.reportedXDeg("leaderboard")), board.xDeg());
        EXPECT_EQ(board.world.scenes().activeScene(), "Leaderboard");
        EXPECT_EQ(board.world.findObjectOfType<LeaderboardMenu>()->board(), 101);
    }
}

}  // namespace
}  // namespace bendway
