/*
 * Checks the displacement that curves the world sideways and downwards with distance, first on
 * bare BendSettings and then through a scene. The settings are given in the order horizontal
 * amount, offset, vertical amount. In the scene test, the render scene picks one controller's
 * settings, and buildFrame() copies them into each camera pass unless that camera opts out.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

TEST(WorldBend, NothingMovesBeforeTheOffset) {
    BendSettings b{1, 40, 0.01f};
    for (float z : {-50.0f, 0.0f, 20.0f, 40.0f}) {
        Vec3 p(3, 1, z);
        EXPECT_EQ(b.displace(p), p) << "depth " << z;
    }
}

TEST(WorldBend, GrowsWithTheSquareOfTheDistancePastTheOffset) {
    BendSettings b{1, 40, 0.01f};
    // Doubling the distance past the offset has to give four times the shift, whatever the
    // constant in the formula.
    Vec3 a = b.displace({0, 0, 140}), c = b.displace({0, 0, 240});  // d = 100 and 200
    EXPECT_FLOAT_EQ(c.x / a.x, 4);
    EXPECT_FLOAT_EQ(c.y / a.y, 4);
    EXPECT_LT(a.y, 0) << "the vertical amount drops the road";
    EXPECT_EQ(c.z, 240) << "depth is kept";
}

TEST(WorldBend, SideFollowsTheAmountsSign) {
    struct Case {
        float amount;
        float expectedSign;
    } cases[] = {{1, 1}, {-1, -1}, {0.25f, 1}, {-0.5f, -1}, {0, 0}};
    for (auto c : cases) {
        BendSettings b{c.amount, 10, 0};
        float x = b.displace({0, 0, 110}).x;
        // Comparing both ways turns x into -1, 0 or 1, so an amount of 0 is checked for no
        // sideways shift at all.
        EXPECT_EQ(float((x > 0) - (x < 0)), c.expectedSign) << "amount " << c.amount;
    }
    BendSettings half{0.5f, 10, 0}, full{1, 10, 0};
    EXPECT_FLOAT_EQ(full.displace({0, 0, 110}).x, 2 * half.displace({0, 0, 110}).x);
}

TEST(WorldBend, FullAmountCurvesALaneWidthManyTimesAtTheFarEnd) {
    BendSettings b{1, 0, 0};
    // With no offset the whole depth of 250 counts, so these bounds pin the scale of the curve,
    // which the ratio tests leave open.
    float x = b.displace({0, 0, 250}).x;
    EXPECT_GE(x, 25);
    EXPECT_LE(x, 40);
}

TEST(WorldBend, TheNewestActiveControllerBendsAndAMapCameraOptsOut) {
    World world;
    EXPECT_FALSE(world.render().bend().active());
    GameObject& main = world.createObject("Main");
    main.addComponent<Camera>();
    auto& first = main.addComponent<WorldBend>();
    first.horizontalAmount = 1;
    GameObject& other = world.createObject("Other");
    auto& second = other.addComponent<WorldBend>();
    second.horizontalAmount = -0.5f;
    EXPECT_EQ(world.render().bend().horizontalAmount, -0.5f);
    // Deactivating the newest controller has to hand the bend back to the older one, not switch it
    // off.
    other.setActive(false);
    EXPECT_EQ(world.render().bend().horizontalAmount, 1);

    GameObject& mapObj = world.createObject("Map");
    Camera& map = mapObj.addComponent<Camera>();
    // The higher depth draws the map camera after the main one, which makes it passes[1] below.
    map.depth = 1;
    map.applyBend = false;
    RenderFrame frame;
    world.render().buildFrame(frame, 640, 480);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].bend.horizontalAmount, 1);
    EXPECT_FALSE(frame.passes[1].bend.active());
}

}  // namespace
