/*
 * Places a camera in a World and checks where world points land in its viewport and on the screen.
 * The parameterised suite runs one test body over a table of poses and projections, while the two
 * single tests cover the viewport rectangle and the object's scale. Viewport x and y run from 0 to
 * 1 with y upward, and z is the distance ahead of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct ProjectionCase {
    const char* name;
    Vec3 cameraPos;
    Vec3 cameraEuler;
    bool ortho;
    Vec3 point;
    Vec3 expected;  // viewport x, y, depth
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, PointLandsWhereExpected) {
    const ProjectionCase& c = GetParam();
    World world;
    GameObject& g = world.createObject("Camera");
    g.transform().setPosition(c.cameraPos);
    g.transform().setEulerAngles(c.cameraEuler);
    Camera& cam = g.addComponent<Camera>();
    // The whole vertical angle is 60 degrees, so the view reaches depth * T30 above and below its
    // axis.
    cam.fieldOfView = 60;
    cam.orthographic = c.ortho;
    // Half the height of an orthographic view. With aspect 2 the half width is 10, so the point
    // {10, -5, 50} lands on the right and bottom edges at {1, 0}.
    cam.orthographicSize = 5;
    Vec3 v = cam.worldToViewportPoint(c.point, 2.0f);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f) << c.name;
}

// Tangent of half the field of view: at depth 10 the top edge is 10 * T30, about 5.77, up.
const float T30 = std::tan(30 * DEG2RAD);

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(
        ProjectionCase{"ahead", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 10}, {0.5f, 0.5f, 10}},
        ProjectionCase{"top edge", {0, 0, 0}, {0, 0, 0}, false, {0, 10 * T30, 10}, {0.5f, 1, 10}},
        // x right: aspect 2 doubles the horizontal reach.
        ProjectionCase{"right edge", {0, 0, 0}, {0, 0, 0}, false, {20 * T30, 0, 10}, {1, 0.5f, 10}},
        ProjectionCase{"moved", {5, 2, -10}, {0, 0, 0}, false, {5, 2, 0}, {0.5f, 0.5f, 10}},
        // Turned 90 degrees about y the camera faces +x; +z is then to its left.
        ProjectionCase{
            "turned", {0, 0, 0}, {0, 90, 0}, false, {10, 0, 10 * 2 * T30}, {0, 0.5f, 10}},
        ProjectionCase{"ortho edge", {0, 0, 0}, {0, 0, 0}, true, {10, -5, 50}, {1, 0, 50}}),
    [](const auto& info) {
        // GoogleTest allows no spaces in a parameterised test's name, so "top edge" becomes
        // "top_edge".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Camera, ScreenPointUsesTheViewportRectangle) {
    World world;
    Camera& cam = world.createObject("Map").addComponent<Camera>();
    cam.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    // A point straight ahead is the middle of the rectangle: (0.5 + 0.5 * 0.5) * 800 = 600 across
    // and 0.75 * 600 = 450 up.
    Vec3 s = cam.worldToScreenPoint({0, 0, 10}, 800, 600);
    EXPECT_FLOAT_EQ(s.x, 600);
    EXPECT_FLOAT_EQ(s.y, 450);
    EXPECT_FLOAT_EQ(cam.aspectOn(800, 600), 800.0f / 600.0f);
}

TEST(Camera, ScaledObjectDoesNotSquashTheView) {
    World world;
    GameObject& g = world.createObject("Camera");
    // Were this scale undone along with the pose, the depth of 10 would read 5 and the height
    // would double.
    g.transform().setLocalScale({3, 0.5f, 2});
    Camera& cam = g.addComponent<Camera>();
    Vec3 v = cam.worldToViewportPoint({0, 10 * T30, 10}, 1.0f);
    EXPECT_NEAR(v.y, 1, 1e-4f);
    EXPECT_NEAR(v.z, 10, 1e-4f);
}

}  // namespace
