/*
 * Checks the transform arithmetic against results that can be followed by hand, mostly quarter
 * turns and whole numbers. Objects are placed in a fresh world for each test, moved, turned or
 * given a new parent, and then read back in local and world space. The last test covers the rules
 * of the tree itself.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    World world;
};

}  // namespace

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 90}, {30, 200, 10}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = quatToEuler(eulerToQuat(e));
        Quat a = eulerToQuat(e), b = eulerToQuat(back);
        // The angles may come back different for the same rotation, so the quaternions are
        // compared. q and -q turn alike, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(back[k], 0.0f);
            EXPECT_LT(back[k], 360.0f);
        }
    }
    expectNear(quatToEuler(eulerToQuat({0, -90, 0})), {0, 270, 0});
    // z is applied first, then x, then y.
    expectNear(eulerToQuat({90, 90, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    // The z turn takes +x to +y, which the y turn leaves alone. With y first, +x would go to -z
    // and stay there.
    expectNear(eulerToQuat({0, 90, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, ChildrenFollowParentsAndReparentingKeepsOrNotWorldPlacement) {
    auto& p = world.createObject("p");
    auto& c = world.createObject("c", &p.transform());
    c.transform().setLocalPosition({0, 0, 2});
    p.transform().setPosition({1, 0, 0});
    p.transform().setLocalEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});
    // Scale, then rotate, then move: (0, 0, 2) becomes (0, 0, 4), the quarter turn makes it (4, 0,
    // 0), and the parent's position adds 1.
    expectNear(c.transform().position(), {5, 0, 0});
    expectNear(c.transform().forward(), {1, 0, 0});
    expectNear(c.transform().lossyScale(), {2, 2, 2});

    // With true the world placement is kept, so the parent's scale of 2 moves into the child's
    // local scale.
    c.transform().setParent(nullptr, true);
    expectNear(c.transform().position(), {5, 0, 0});
    expectNear(c.transform().localScale(), {2, 2, 2});
    c.transform().setParent(&p.transform(), true);
    expectNear(c.transform().localPosition(), {0, 0, 2});

    auto& d = world.createObject("d");
    d.transform().setLocalPosition({0, 0, 1});
    // With false the local values are kept and the object jumps: (0, 0, 1) doubles, turns to (2,
    // 0, 0) and lands at x = 3.
    d.transform().setParent(&p.transform(), false);
    expectNear(d.transform().localPosition(), {0, 0, 1});
    expectNear(d.transform().position(), {3, 0, 0});
    expectNear(p.transform().inverseTransformPoint(d.transform().position()), {0, 0, 1});
}

TEST_F(TransformTest, RotateInOwnOrWorldSpaceAndLookAt) {
    auto& g = world.createObject("g");
    g.transform().setLocalEulerAngles({0, 0, 90});
    g.transform().rotate({0, 90, 0}, Space::Self);
    expectNear(g.transform().forward(), {0, 1, 0});  // turned about its own y, which points along world -x
    g.transform().setLocalEulerAngles({0, 0, 90});
    g.transform().rotate({0, 90, 0}, Space::World);
    // The turn about z leaves forward at +z, and a quarter turn about the world's y takes it to
    // +x.
    expectNear(g.transform().forward(), {1, 0, 0});

    g.transform().setPosition({1, 1, 1});
    g.transform().lookAt({1, 1, 5});
    expectNear(g.transform().forward(), {0, 0, 1});
    g.transform().lookAt({-3, 1, 1});
    expectNear(g.transform().forward(), {-1, 0, 0});
    expectNear(g.transform().up(), {0, 1, 0});

    // Self means along its own axes: forward is -x here, so 2 units lead from x = 1 to x = -1.
    g.transform().translate({0, 0, 2}, Space::Self);
    expectNear(g.transform().position(), {-1, 1, 1});
    // The offset from the pivot is (-1, 0, 0); half a turn makes it (1, 0, 0), so x becomes 1.
    g.transform().rotateAround({0, 1, 1}, {0, 1, 0}, 180);
    expectNear(g.transform().position(), {1, 1, 1});
}

TEST_F(TransformTest, CyclesAreRefusedAndSiblingOrderIsKept) {
    auto& a = world.createObject("a");
    auto& b = world.createObject("b", &a.transform());
    auto& c = world.createObject("c", &a.transform());
    // b is already a child of a, so this would close a loop. The call changes nothing and a
    // remains a root.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(c.transform().siblingIndex(), 1);
    c.transform().setAsFirstSibling();
    EXPECT_EQ(a.transform().child(0), &c.transform());
    // Moving c to the front pushes b from index 0 to 1.
    EXPECT_EQ(b.transform().siblingIndex(), 1);
}
