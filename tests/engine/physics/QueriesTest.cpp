/*
 * Builds small worlds of box colliders and checks what the physics queries report: world bounds,
 * ray hits and sphere overlaps. The fixture gives each test a fresh `world`, `box` fills it, and
 * the answers from `world.physics()` are compared with numbers worked out by hand. Most queries
 * run right after objects are created or changed, with no `step()` in between, so they have to see
 * current transforms, layers and flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

struct QueriesTest : ::testing::Test {
    World world;
    // `size` is in local units, before `scale` and `euler` apply: size 1 with scale 3 makes a side
    // of 3. The collider is centred on the object's own origin.
    GameObject& box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1},
                    Vec3 euler = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
        GameObject& g = world.createObject(name);
        g.transform().setLocalPosition(position);
        g.transform().setLocalEulerAngles(euler);
        g.transform().setLocalScale(scale);
        g.addComponent<BoxCollider>(Vec3(0), size);
        return g;
    }
};

// Compares with an absolute tolerance, because results that pass through rotations carry rounding
// errors and would fail an exact comparison.
void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

TEST_F(QueriesTest, BoundsEncloseTheTurnedScaledBox) {
    GameObject& g = box("g", {1, 2, 3}, {2, 1, 4}, {0, 90, 0}, {1, 3, 1});
    auto* c = g.getComponent<BoxCollider>();
    c->centre = {0, 0, 1};  // a changed centre is seen without anything moving
    // The local offset of 1 along z becomes 1 along world x, so the centre goes from (1, 2, 3) to
    // (2, 2, 3).
    Bounds b = c->bounds();
    // Turned a quarter about y: local z runs along world x.
    expectNear(b.centre(), {2, 2, 3});
    // Local z (4) lies along world x, y is 1 * 3 = 3 after scaling, and local x (2) lies along
    // world z.
    expectNear(b.size(), {4, 3, 2});
    // At 45 degrees both x and z sides add to each extent: (2 + 4) * 0.7071 = 4.243, which is 3 *
    // sqrt(2).
    g.transform().setLocalEulerAngles({0, 45, 0});
    expectNear(c->bounds().size(), {3 * 1.41421356f, 3, 3 * 1.41421356f});
}

TEST_F(QueriesTest, RayHitsTheNearestBoxAndReportsIt) {
    // The farther box is created first, so returning the first collider found would give the wrong
    // object.
    box("far", {0, 0, 10});
    GameObject& near = box("near", {0.2f, 0, 5});
    box("behind", {0, 0, -5});
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the front face
    // is at 5 - 0.5 = 4.5, not at 2.25 direction lengths.
    ASSERT_TRUE(world.physics().raycast({0, 0, 0}, {0, 0, 2}, 100, &hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_EQ(hit.collider, near.getComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    expectNear(hit.point, {0, 0, 4.5f});
    expectNear(hit.normal, {0, 0, -1});
}

TEST_F(QueriesTest, RayMisses) {
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
    };
    // The face of `g` is at z = 4.5, so a limit of 4.4 stops short of it and x = 0.6 passes its
    // half width of 0.5. The disabled and inactive boxes lie further along the same line, where
    // the rays that skip `g` would meet them if they still counted.
    GameObject& g = box("g", {0, 0, 5});
    g.layer = 3;
    box("off", {0, 0, 20}).getComponent<BoxCollider>()->setEnabled(false);
    GameObject& inactive = box("inactive", {0, 0, 30});
    inactive.setActive(false);
    GameObject& trig = box("trigger", {0, 5, 5});
    trig.getComponent<BoxCollider>()->isTrigger = true;
    const Case cases[] = {
        {"aimed away", {0, 0, 0}, {0, 0, -1}, 100, ALL_LAYERS, QueryTriggers::Collide},
        {"passes beside", {0.6f, 0, 0}, {0, 0, 1}, 100, ALL_LAYERS, QueryTriggers::Collide},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, ALL_LAYERS, QueryTriggers::Collide},
        {"layer masked out", {0, 0, 0}, {0, 0, 1}, 100, ~layerBit(3), QueryTriggers::Collide},
        {"starts inside", {0, 0, 5}, {0, 0, 1}, 100, ALL_LAYERS, QueryTriggers::Collide},
        {"disabled and inactive", {0, 0, 15}, {0, 0, 1}, 100, ALL_LAYERS, QueryTriggers::Collide},
        {"trigger ignored", {0, 5, 0}, {0, 0, 1}, 100, ALL_LAYERS, QueryTriggers::Ignore},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, ALL_LAYERS, QueryTriggers::Collide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        hit.distance = -1;
        EXPECT_FALSE(world.physics().raycast(c.origin, c.direction, c.maxDistance, &hit, c.mask,
                                             c.triggers));
        EXPECT_EQ(hit.distance, -1);  // left alone
    }
    // The same rays hit when nothing leaves them out.
    RaycastHit hit;
    // A limit of 4.6 just reaches the face at 4.5, and the mask names the one layer that `g` is
    // on.
    EXPECT_TRUE(world.physics().raycast({0, 0, 0}, {0, 0, 1}, 4.6f, &hit, layerBit(3)));
    // With mask and trigger mode left at their defaults, a trigger is hit too.
    EXPECT_TRUE(world.physics().raycast({0, 5, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.gameObject, &trig);
}

TEST_F(QueriesTest, RayMeetsTurnedAndScaledBoxesExactly) {
    // Half the diagonal of a 2 by 2 square. Turned by 45 degrees, the box covers |x| + |z| <= H,
    // so a ray at x = 0.5 enters at z = -(H - 0.5), which is 10 + 0.5 - H from its start. The
    // point (1.2, 1.2) is inside the world bounds of ±H, but 2.4 > H puts it outside the box
    // itself.
    const float H = 1.41421356f;
    struct Case {
        const char* name;
        Vec3 euler, scale, origin, direction;
        bool hits;
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {"turned 45 about y, side face",
         {0, 45, 0},
         {1, 1, 1},
         {0.5f, 0, -10},
         {0, 0, 1},
         true,
         10 + 0.5f - H,
         {0.70710678f, 0, -0.70710678f}},
        {"turned 45 about z, front face",
         {0, 0, 45},
         {1, 1, 1},
         {0.5f, 0.5f, -10},
         {0, 0, 1},
         true,
         9,
         {0, 0, -1}},
        {"inside the world box, outside the turned one",
         {0, 0, 45},
         {1, 1, 1},
         {1.2f, 1.2f, -10},
         {0, 0, 1},
         false,
         0,
         {}},
        {"stretched along x", {0, 0, 0}, {4, 1, 1}, {-10, 0, 0}, {1, 0, 0}, true, 6, {-1, 0, 0}},
        {"stretched and turned, from above",
         {0, 90, 0},
         {1, 3, 1},
         {0.3f, 10, 0.3f},
         {0, -1, 0},
         true,
         7,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = box("g", {0, 0, 0}, {2, 2, 2}, c.euler, c.scale);
        RaycastHit hit;
        ASSERT_EQ(world.physics().raycast(c.origin, c.direction, 100, &hit), c.hits);
        // A miss fills in nothing, so the hit is read just for the cases that expect one.
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            expectNear(hit.normal, c.normal);
            expectNear(hit.point, c.origin + c.direction * c.distance);
        }
        // The boxes of all cases sit at the origin; a leftover one could answer the next ray.
        world.destroy(&g);
        world.step();
    }
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingCollidersInCreationOrder) {
    // The turned face is (2.4 - 1.414) / sqrt(2) = 0.70 away from (1.2, 1.2, 0). A radius of 0.2
    // therefore misses although the centre is within the world bounds, and 0.8 reaches it.
    GameObject& diamond = box("diamond", {0, 0, 0}, {2, 2, 2}, {0, 0, 45});
    // The near faces of this box and the trigger are 2.5 from the origin, just inside the radius
    // of 2.6.
    GameObject& right = box("right", {3, 0, 0});
    GameObject& trig = box("trigger", {-3, 0, 0});
    trig.getComponent<BoxCollider>()->isTrigger = true;
    right.layer = 5;
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<GameObject*> found;
    };
    const Case cases[] = {
        {"near the world box corner only",
         {1.2f, 1.2f, 0},
         0.2f,
         ALL_LAYERS,
         QueryTriggers::Collide,
         {}},
        {"reaches the turned face",
         {1.2f, 1.2f, 0},
         0.8f,
         ALL_LAYERS,
         QueryTriggers::Collide,
         {&diamond}},
        {"everything",
         {0, 0, 0},
         2.6f,
         ALL_LAYERS,
         QueryTriggers::Collide,
         {&diamond, &right, &trig}},
        {"no triggers", {0, 0, 0}, 2.6f, ALL_LAYERS, QueryTriggers::Ignore, {&diamond, &right}},
        {"layer 5 only", {0, 0, 0}, 2.6f, layerBit(5), QueryTriggers::Collide, {&right}},
        {"centre inside a box", {3, 0.1f, 0}, 0.01f, ALL_LAYERS, QueryTriggers::Collide, {&right}},
    };
    std::vector<Collider*> out{nullptr};  // replaced, not appended to
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int n = world.physics().overlapSphere(c.centre, c.radius, out, c.mask, c.triggers);
        std::vector<GameObject*> got;
        for (Collider* col : out) got.push_back(&col->gameObject());
        // Comparing vectors checks the order as well as the members.
        EXPECT_EQ(got, c.found);
        EXPECT_EQ(n, int(c.found.size()));
    }
}
