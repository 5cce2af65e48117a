/*
 * Drives ParticleSystem components by stepping a World and checks emission, ageing, motion,
 * seeding and the geometry they add to a frame. A step is a sixtieth of a second, so the step
 * counts stand for exact times. Tests that need a known number of particles call stop() first and
 * then emit(), which works on a stopped system.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"

using namespace engine;

namespace {

struct Particles : ::testing::Test {
    World world;
    // Initialised through make(), which uses world, so world has to be declared before it.
    ParticleSystem& ps = make();
    ParticleSystem& make() {
        GameObject& g = world.createObject("Sparks");
        auto& p = g.addComponent<ParticleSystem>();
        return p;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

TEST_F(Particles, EmitsAtItsRateWhilePlayingAndStopsOnStop) {
    ps.emissionRate = 30;
    // Far longer than the test runs, so the counts show emission alone, with no deaths.
    ps.startLifetime = 100;
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    // One second at 30 a second gives 30 particles.
    steps(60);
    EXPECT_EQ(ps.particleCount(), 30);
    ps.stop();
    steps(60);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 30) << "live particles outlast stop";
    ps.emit(7);
    EXPECT_EQ(ps.particleCount(), 37) << "emit works while stopped";
    // The argument true also clears the live particles, which a plain stop() leaves to live on.
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();
    // Two steps are 1/30 s, just enough for one particle at this rate.
    steps(2);
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(Particles, DieAtTheEndOfTheirLifetimeAndColourFollowsAge) {
    ps.stop();
    ps.startLifetime = 0.5f;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.emit(5);
    steps(15);  // a quarter of a second
    ASSERT_EQ(ps.particleCount(), 5);
    // At age 0.25 of 0.5 s the colour is halfway from start to end, so red, blue and alpha are
    // each 0.5.
    Color c = ps.colorAt(ps.particles()[0]);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    // That makes 29 steps, just short of the lifetime. The 30th falls right on 0.5 s, where
    // rounding could go either way, so the next check waits until the 31st.
    steps(14);
    EXPECT_EQ(ps.particleCount(), 5);
    steps(2);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, MoveInTheirConeAndFallWithGravity) {
    ps.stop();
    ps.startSpeed = 10;
    ps.spreadAngle = 10;
    ps.gravity = {0, -20, 0};
    ps.startLifetime = 10;
    ps.transform().setPosition({1, 2, 3});
    ps.transform().setEulerAngles({0, 90, 0});  // forward is +x
    ps.emit(50);
    for (auto& p : ps.particles()) {
        // No step has run since emit(), so the particles are still at the emitter.
        EXPECT_EQ(p.position, Vec3(1, 2, 3));
        EXPECT_NEAR(glm::length(p.velocity), 10, 1e-3f);
        // The spread is measured from the axis to the side of the cone, so at speed 10 the part
        // along +x is at least 10 * cos(10 degrees), about 9.85.
        EXPECT_GE(p.velocity.x, 10 * std::cos(10 * DEG2RAD) - 1e-3f);
    }
    float vy = ps.particles()[0].velocity.y;
    // One second of gravity takes 20 off the vertical speed.
    steps(60);
    EXPECT_NEAR(ps.particles()[0].velocity.y, vy - 20, 1e-2f);
    ps.gameObject().setActive(false);
    // If the system still ran, these steps would take off another 20 * 10 / 60 = 3.33.
    steps(10);
    EXPECT_NEAR(ps.particles()[0].velocity.y, vy - 20, 1e-2f) << "a hidden system stands still";
}

TEST(ParticleSeeds, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        World w(WorldOptions{seed});
        auto& p = w.createObject("P").addComponent<ParticleSystem>();
        // A wide cone spreads the directions, so different seeds show in the positions. Equal
        // seeds must match exactly, with no tolerance.
        p.spreadAngle = 90;
        for (int i = 0; i < 30; ++i) w.step();
        std::vector<Vec3> out;
        for (auto& q : p.particles()) out.push_back(q.position);
        return out;
    };
    auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

TEST_F(Particles, DrawAsOneBatchOfCameraFacingQuads) {
    ps.stop();
    ps.startSpeed = 0;
    ps.startSize = 2;
    ps.transform().setPosition({0, 0, 10});
    ps.emit(4);
    auto& other = world.createObject("More").addComponent<ParticleSystem>();
    other.stop();
    other.transform().setPosition({0, 0, 50});
    other.emit(3);
    world.createObject("Camera").addComponent<Camera>();
    RenderFrame frame;
    world.render().buildFrame(frame, 640, 480);
    const CameraPass& pass = frame.passes.at(0);
    ASSERT_EQ(pass.draws.size(), 1u) << "systems sharing the default material merge";
    EXPECT_TRUE(pass.draws[0].dynamic());
    // 4 + 3 particles, each a quad of two triangles: six indices over four vertices.
    EXPECT_EQ(pass.draws[0].count, 7u * 6u);
    EXPECT_EQ(frame.vertices.size(), 7u * 4u);
    // The far system's quads come first; each quad faces the camera (z constant).
    EXPECT_FLOAT_EQ(frame.vertices[frame.indices[0]].position.z, 50);
    // Three far quads take vertices 0 to 11, so 12 is the first corner of the near system's first
    // quad. Corners 0 and 2 are diagonal, which makes their distance the startSize of 2 on both
    // axes.
    const DynamicVertex* v = &frame.vertices[12];
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 2);
    EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, 2);
    EXPECT_FLOAT_EQ(v[2].position.z, v[0].position.z);
}

}  // namespace
