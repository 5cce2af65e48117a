/*
 * Steps small worlds and checks how rigid bodies turn gravity, drag, forces, torque and explosions
 * into motion. Tests make bodies through the fixture's `body`, set fields or call the force
 * methods, then advance with `world.step()` and read velocity or position. Timing matters:
 * impulses show in the velocity at once, while plain forces wait for the next step and are then
 * spent. The expected numbers rest on a fixed step of `DT` seconds, 60 of which make one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

const float DT = float(STEP_SECONDS);

struct RigidbodyTest : ::testing::Test {
    World world;
    // Bodies start with gravity on, so tests that need a clean velocity switch it off. There is no
    // collider unless a test adds one.
    Rigidbody& body(Vec3 position, float mass = 1) {
        GameObject& g = world.createObject("body");
        g.transform().setLocalPosition(position);
        auto& b = g.addComponent<Rigidbody>();
        b.mass = mass;
        return b;
    }
};

}  // namespace

TEST_F(RigidbodyTest, GravityIsIntegratedOncePerStep) {
    Rigidbody& b = body({0, 10, 0});
    world.step();
    EXPECT_FLOAT_EQ(b.velocity.y, -9.81f * DT);
    EXPECT_FLOAT_EQ(b.transform().position().y, 10 - 9.81f * DT * DT);
    for (int i = 1; i < 60; ++i) world.step();
    // Velocity first, then position: after n steps y = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(b.velocity.y, -9.81f, 1e-4f);
    // With 60 steps of 1/60 s the fall is 9.81 * 61 / 120 = 4.987, a little more than the 4.905 of
    // the continuous formula. Updating position before velocity would give less and fail here.
    EXPECT_NEAR(b.transform().position().y, 10 - 9.81f * DT * DT * 60 * 61 / 2, 1e-4f);
}

TEST_F(RigidbodyTest, WhatMovesAndWhatStays) {
    Rigidbody& kinematic = body({0, 0, 0});
    kinematic.isKinematic = true;
    kinematic.velocity = {1, 0, 0};
    // On a body of mass 1 this would add 100 to the velocity, but a kinematic body ignores it and
    // is not moved by its own velocity either.
    kinematic.addForce({100, 0, 0}, ForceMode::Impulse);
    Rigidbody& floating = body({0, 0, 0});
    floating.useGravity = false;
    floating.velocity = {6, 0, 0};
    Rigidbody& dragged = body({0, 0, 0});
    dragged.useGravity = false;
    dragged.drag = 6;
    dragged.velocity = {6, 0, 0};
    Rigidbody& hidden = body({0, 0, 0});
    hidden.gameObject().setActive(false);
    world.step();
    EXPECT_EQ(kinematic.transform().position(), Vec3(0));
    EXPECT_EQ(kinematic.velocity, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(floating.transform().position().x, 0.1f);
    // Drag takes off a share of drag * DT per step: 6 * (1 - 6 / 60) = 5.4.
    EXPECT_FLOAT_EQ(dragged.velocity.x, 6 * (1 - 6 * DT));
    // Gravity is still on for this body; being inactive is what keeps it in place.
    EXPECT_EQ(hidden.transform().position(), Vec3(0));
    world.time().timeScale = 0;  // paused: nothing moves
    world.step();
    EXPECT_FLOAT_EQ(floating.transform().position().x, 0.1f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float velocityAfterOneStep;  // push of 6 on a body of mass 2
    };
    // Force divides by mass and multiplies by time, 6 / 2 * DT; Acceleration leaves out the mass,
    // Impulse the time, and VelocityChange both.
    const Case cases[] = {{ForceMode::Force, 3 * DT},
                          {ForceMode::Acceleration, 6 * DT},
                          {ForceMode::Impulse, 3},
                          {ForceMode::VelocityChange, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody& b = body({0, 0, 0}, 2);
        b.useGravity = false;
        b.addForce({6, 0, 0}, c.mode);
        world.step();
        EXPECT_FLOAT_EQ(b.velocity.x, c.velocityAfterOneStep);
        world.step();  // spent: no more push
        EXPECT_FLOAT_EQ(b.velocity.x, c.velocityAfterOneStep);
        world.destroy(&b.gameObject());
    }
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFalloffAndLift) {
    struct Case {
        const char* name;
        Vec3 at;
        float radius, upwards;
        Vec3 velocity;  // force 10, impulse, mass 2
    };
    // A lift of 3 at distance 3 gives the direction (3, 3, 0), whose unit components are 0.7071.
    const float R = 0.70710678f;
    // The speed is 10 / 2 * (1 - distance / radius): at 3 of 6 that is 2.5, at 1 of 4 it is 3.75.
    // The lift turns the push but does not change the distance used for the falloff, so the lifted
    // case keeps a speed of 2.5. At the centre there is no direction to push in, so up is used.
    const Case cases[] = {
        {"halfway out", {3, 0, 0}, 6, 0, {2.5f, 0, 0}},
        {"near the centre", {0, 0, -1}, 4, 0, {0, 0, -3.75f}},
        {"lifted by the modifier", {3, 0, 0}, 6, 3, {2.5f * R, 2.5f * R, 0}},
        {"beyond the radius", {7, 0, 0}, 6, 0, {0, 0, 0}},
        {"no radius: no falloff", {50, 0, 0}, 0, 0, {5, 0, 0}},
        {"at the centre: straight up", {0, 0, 0}, 6, 0, {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& b = body(c.at, 2);
        b.addExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
        // Read before any step, so gravity has not yet touched the velocity.
        EXPECT_NEAR(b.velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(b.velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(b.velocity.z, c.velocity.z, 1e-5f);
        world.destroy(&b.gameObject());
        world.step();
    }
}

TEST_F(RigidbodyTest, ExplosionOverOverlapSphereReachesTheBodiesAround) {
    // The grenade pattern: every collider near the blast with a body gets pushed.
    Rigidbody& near = body({2, 0, 0});
    near.gameObject().addComponent<BoxCollider>();
    Rigidbody& far = body({20, 0, 0});
    far.gameObject().addComponent<BoxCollider>();
    std::vector<Collider*> hit;
    world.physics().overlapSphere({0, 0, 0}, 5, hit);
    // Without gravity, upward speed on `near` can come only from the lift, and `far` must stay
    // exactly at rest.
    near.useGravity = far.useGravity = false;
    for (Collider* c : hit)
        if (Rigidbody* rb = c->attachedRigidbody()) rb->addExplosionForce(100, {0, 0, 0}, 5, 3);
    EXPECT_EQ(near.velocity, Vec3(0));  // a force: felt over the next step
    world.step();
    EXPECT_GT(near.velocity.x, 0);
    EXPECT_GT(near.velocity.y, 0);
    EXPECT_EQ(far.velocity, Vec3(0));
}

TEST_F(RigidbodyTest, TorqueSpinsTheBodyAboutItsAxis) {
    Rigidbody& b = body({0, 0, 0});
    b.useGravity = false;
    // Drag would make the turn fall short of the full 90 degrees.
    b.angularDrag = 0;
    b.addTorque({0, float(M_PI) / 2, 0}, ForceMode::VelocityChange);  // a quarter turn a second
    for (int i = 0; i < 60; ++i) world.step();
    // After one second +z has turned onto +x.
    Vec3 forward = b.transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);
}

TEST_F(RigidbodyTest, BodyMovesChildColliders) {
    Rigidbody& b = body({0, 0, 0});
    b.useGravity = false;
    b.velocity = {0, 0, 60};
    GameObject& child = world.createObject("child", &b.transform());
    child.transform().setLocalPosition({0, 0, 2});
    auto& c = child.addComponent<BoxCollider>();
    // The body moves 60 * DT = 1 along z, and the child's offset of 2 puts the collider at 3.
    world.step();
    // The collider finds the body on its parent, as the child has none of its own.
    EXPECT_EQ(c.attachedRigidbody(), &b);
    EXPECT_NEAR(c.bounds().centre().z, 3, 1e-5f);
}
