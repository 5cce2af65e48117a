// The guns as the scene builds them, on a bare car: rate of fire, spread,
// casings, the muzzle flash, hits, the pause freeze of shots in flight and
// the energy guns' running light.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/art/Guns.h"
#include "game/scenes/PlayerGuns.h"
#include "game/state/Monitor.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Opponent.h"
#include "game/weapons/Lightning.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

using namespace engine;
using namespace bendway;

namespace {

// Puts the guns on a car without a race scene, so a test picks a gun and pulls the trigger itself.
// The trigger and the pause are statics shared by all guns.
struct GunRig : ::testing::Test {
    World world{WorldOptions{.seed = 3}};
    GameObject* car = nullptr;
    WeaponManager* manager = nullptr;

    void SetUp() override {
        // Statics left by another test, such as a held trigger, would reach the guns while they
        // are being built, so they are cleared before as well as after.
        resetRaceStatics();
        world.build([&] {
            car = &world.createObject("Car");
            manager = scenes::attachGuns(world, *car, {0, 1, 2}).getComponent<WeaponManager>();
        });
        for (int i = 0; i < 30; ++i) world.step();  // well past a first shot's wait
    }
    void TearDown() override { resetRaceStatics(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    // Levels count from 0. The gun is switched on and the others are left as they are, so a test
    // that moves on to another gun must switch this one off first, or both would fire.
    Weapon& gun(int level) {
        GameObject& g = *manager->weapons[size_t(level)];
        g.setActive(true);
        return *g.getComponent<Weapon>();
    }
    // Shots, casings and hits in play; spent ones wait unseen in the pool.
    std::vector<GameObject*> live(const std::string& name) {
        // Objects on their way to destruction are left out too. The pointers are a snapshot: a
        // later step may retire what they point to.
        std::vector<GameObject*> out;
        for (auto& o : world.objects())
            if (o->name() == name && !o->isDestroying() && o->activeInHierarchy())
                out.push_back(o.get());
        return out;
    }
    // The reference is tested first, so a destroyed object is never read; a pooled one counts as
    // out of play as well.
    static bool inPlay(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    // Steps with the trigger held; the game times of the shots fired.
    std::vector<double> holdFire(Weapon& w, int frames) {
        // A shot is seen by the change in the gun's last shot time, so two shots in one step would
        // count once. Callers compare with the projectiles in play to catch that. The trigger is
        // released on return.
        std::vector<double> shots;
        Monitor::shouldFire = true;
        for (int i = 0; i < frames; ++i) {
            float before = w.lastShot;
            world.step();
            if (w.lastShot != before) shots.push_back(world.time().time);
        }
        Monitor::shouldFire = false;
        return shots;
    }
};

TEST_F(GunRig, FiresAtMostOncePerRateOfFireAndNeverTwiceInAFrame) {
    struct Case {
        // A rate of 0 means a shot on each step, the fastest a gun can go; 0.35 is slow enough
        // that 60 steps, one second, still give the two shots needed for a gap.
        int level;
        float rateOfFire;
    } cases[] = {{0, 0.1f}, {0, 0.35f}, {5, 0.05f}, {9, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.rateOfFire);
        Weapon& w = gun(c.level);
        w.rateOfFire = c.rateOfFire;
        size_t before = live("Projectile").size();
        std::vector<double> shots = holdFire(w, 60);
        ASSERT_GE(shots.size(), 2u);
        // One projectile per shot; at most one shot per step.
        EXPECT_EQ(live("Projectile").size() - before, shots.size());
        for (size_t i = 1; i < shots.size(); ++i) {
            // Shots fall on whole steps of 1/60 s, so a gun may fire up to one step late but never
            // early: at 0.35 s the gap lies between 0.35 and about 0.367. The small margin absorbs
            // rounding.
            double gap = shots[i] - shots[i - 1];
            EXPECT_GT(gap, c.rateOfFire - 1e-4);
            EXPECT_LT(gap, c.rateOfFire + STEP_SECONDS + 1e-4);  // and no later than it may
        }
        // The gun goes off before the wait, so it adds no new shots. 150 steps are 2.5 s, longer
        // than the two seconds a shot lasts, and the next case starts with none in play.
        w.gameObject().setActive(false);
        steps(150);  // the shots run out
    }
}

TEST_F(GunRig, ShotsDeviateFromTheGunsDownwardAxisByTheSpreadAtMost) {
    for (float spread : {0.0f, 2.0f, 10.0f}) {
        SCOPED_TRACE(spread);
        Weapon& w = gun(2);
        w.spreadAmount = spread;
        // With no wait between shots 40 steps give 40 shots, enough to judge the spread, and all
        // are still in play since none is two seconds old.
        w.rateOfFire = 0;
        holdFire(w, 40);
        // The barrel points along the model's own downward axis, so straight ahead is the reverse
        // of up.
        const Vec3 along = -w.transform().up();
        float widest = 0;
        for (GameObject* p : live("Projectile")) {
            Vec3 v = p->getComponent<Rigidbody>()->velocity;
            EXPECT_NEAR(glm::length(v), w.projectileSpeed, 1e-2f);
            // The sine from the cross product stays accurate for tiny angles, where the arc cosine
            // of a dot product near 1 would lose them.
            float deg = std::asin(glm::length(glm::cross(glm::normalize(v), along))) * RAD2DEG;
            widest = std::max(widest, deg);
            // The projectile faces where it flies.
            EXPECT_GT(glm::dot(p->transform().forward(), glm::normalize(v)), 0.9999f);
        }
        if (spread == 0) {
            EXPECT_LT(widest, 1e-3f);
            EXPECT_GT(along.z, 0.999f);  // ahead, down the road
        } else {
            // The limit leaves room for a full deviation on two axes at once, the corner of a
            // square: for a spread of 10 that is about 14.1 degrees.
            EXPECT_LE(widest, spread * std::sqrt(2.0f) + 1e-3f);
            // Guards against a spread that is ignored: with 10, at least one shot must stray more
            // than 3 degrees.
            EXPECT_GT(widest, spread * 0.3f);
        }
        w.gameObject().setActive(false);
        // Shots still flying would be measured with the next spread, so they are removed here
        // instead of being waited for.
        for (GameObject* p : live("Projectile")) world.destroy(p);
        world.step();
    }
}

TEST_F(GunRig, GunsWithBrassEjectCasingsThatGoAfterTwoSecondsEnergyGunsNone) {
    for (int level = 0; level < art::GUN_COUNT; ++level) {
        SCOPED_TRACE(level);
        Weapon& w = gun(level);
        // Half a second of fire is shorter than a casing's life, so none has gone yet and casings
        // can be matched one to one with shots.
        size_t shots = holdFire(w, 30).size();
        ASSERT_GT(shots, 0u);
        size_t casings = live("ShellCasing").size();
        EXPECT_EQ(casings, art::gunModel(level).casings ? shots : 0u);
        EXPECT_EQ(bool(w.shell), art::gunModel(level).casings);
        for (GameObject* c : live("ShellCasing"))  // thrown out to the right, falling
            EXPECT_GT(c->getComponent<Rigidbody>()->velocity.x, 0);
        w.gameObject().setActive(false);
        // 120 steps are two seconds; one more lets a casing thrown on the last firing step go too.
        steps(121);
        EXPECT_TRUE(live("ShellCasing").empty());
        EXPECT_TRUE(live("Projectile").empty());
    }
}

TEST_F(GunRig, TheFlashShowsOnAShotFrameAndLastsAFifthOfASecondAfterTheLastShot) {
    Weapon& w = gun(5);
    // At 0.1 s the next shot comes before the 0.2 s of flash are over, so this also checks that a
    // held trigger cuts the flash back to the shot frame.
    w.rateOfFire = 0.1f;
    MeshRenderer* flash = world.find("Flash")->getComponent<MeshRenderer>();
    Monitor::shouldFire = true;
    int shown = 0, shots = 0;
    for (int i = 0; i < 60; ++i) {
        float before = w.lastShot;
        world.step();
        bool shot = w.lastShot != before;
        shots += shot;
        // Under continuous fire it shows on the frame of each shot only.
        EXPECT_EQ(flash->enabled(), shot) << "frame " << i;
        shown += flash->enabled();
    }
    EXPECT_EQ(shown, shots);
    // Without several shots the checks in the loop would pass on a flash that is never shown.
    ASSERT_GT(shots, 3);
    // Released on the frame of a shot: on until 0.2 s after it.
    while (!flash->enabled()) world.step();
    Monitor::shouldFire = false;
    int frames = 0;
    while (flash->enabled() && frames < 60) world.step(), ++frames;
    // 12 steps of 1/60 s make the 0.2 s; the limit of 60 in the loop keeps a flash that stays on
    // from hanging the test.
    EXPECT_EQ(frames, 12);
}

TEST_F(GunRig, AShotEndsOnTheFirstCarItReachesAndPassesThroughAnythingElse) {
    GameObject* opponent = nullptr;
    GameObject* post = nullptr;
    world.build([&] {
        // The post stands in the line of fire ahead of the rival but has no car component, so the
        // shot must ignore the contact.
        post = &world.createObject("Post");
        post->transform().setPosition({0, 1, 12});
        post->addComponent<BoxCollider>(Vec3(0), Vec3(3, 3, 1)).isTrigger = true;
        opponent = &world.createObject("Rival");
        opponent->transform().setPosition({0, 0, 40});
        opponent->addComponent<Opponent>();
        opponent->addComponent<Enemy>().currStrength = 100;
        opponent->addComponent<BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger = true;
    });
    Weapon& w = gun(7);  // no spread
    // One step is enough for a shot, because the set-up has already waited out the time before the
    // first.
    holdFire(w, 1);
    ASSERT_EQ(live("Projectile").size(), 1u);
    Ref<GameObject> shot = live("Projectile")[0];
    bool passedPost = false;
    // A position beyond 13 is past the post at 12, so the shot was not ended there. The loop stops
    // once the shot is spent.
    for (int i = 0; i < 30 && inPlay(shot); ++i) {
        world.step();
        if (inPlay(shot) && shot->transform().position().z > 13) passedPost = true;
    }
    EXPECT_TRUE(passedPost);
    EXPECT_TRUE(live("Projectile").empty());
    std::vector<GameObject*> hits = live("HitFX");
    ASSERT_EQ(hits.size(), 1u);
    // The hit effect is placed at the car's own origin, not at the point of contact.
    EXPECT_EQ(hits[0]->transform().position(), opponent->transform().position());
    EXPECT_LT(opponent->getComponent<Enemy>()->currStrength, 100) << "the hit costs strength";
}

TEST_F(GunRig, ARecycledRoundCasingAndHitPlayOutAsFreshOnesDo) {
    world.build([&] {
        GameObject& rival = world.createObject("Rival");
        rival.transform().setPosition({0, 0, 40});
        rival.addComponent<Opponent>();
        rival.addComponent<Enemy>().currStrength = 100;
        rival.addComponent<BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger = true;
    });
    int level = 0;
    while (!art::gunModel(level).casings) ++level;
    Weapon& w = gun(level);
    // Spread is random as well; with both at 0 two shots take the same path, and the traces can be
    // compared exactly.
    w.spreadAmount = 0;
    w.ejectForce = 0;  // else each throw's strength is drawn anew
    // One shot's life, step by step, as far as it can be seen.
    struct Trace {
        // Plain pointers are enough, since spent objects stay in the pool. They are compared later
        // to show that the same objects came back.
        GameObject *round = nullptr, *casing = nullptr, *hit = nullptr;
        std::vector<Vec3> roundAt, casingAt;
        std::vector<Quat> casingTurn;
        std::vector<int> sparks;
    };
    auto shoot = [&] {
        Trace t;
        holdFire(w, 1);
        t.round = live("Projectile").at(0);
        t.casing = live("ShellCasing").at(0);
        // 150 steps outlast the two seconds of a round and a casing. Sampling comes before the
        // step, so the first entry is the state on the frame of the shot.
        for (int i = 0; i < 150; ++i) {
            if (t.round->activeInHierarchy()) t.roundAt.push_back(t.round->transform().position());
            if (t.casing->activeInHierarchy()) {
                t.casingAt.push_back(t.casing->transform().position());
                t.casingTurn.push_back(t.casing->transform().rotation());
            }
            if (!t.hit && !live("HitFX").empty()) t.hit = live("HitFX")[0];
            if (t.hit && t.hit->activeInHierarchy()) {
                auto* sparks = t.hit->getComponentInChildren<ParticleSystem>();
                t.sparks.push_back(sparks->particleCount());
            }
            world.step();
        }
        return t;
    };
    Trace fresh = shoot();
    ASSERT_TRUE(fresh.hit);
    ASSERT_FALSE(fresh.casing->activeInHierarchy()) << "all spent before the next shot";
    Trace recycled = shoot();
    // Equal pointers prove the second shot reused the first one's objects; otherwise the traces
    // would just compare two new sets.
    EXPECT_EQ(recycled.round, fresh.round);
    EXPECT_EQ(recycled.casing, fresh.casing);
    EXPECT_EQ(recycled.hit, fresh.hit);
    // Exact equality, without a margin: speed, turn or age left over from the first life would
    // show up in some step.
    EXPECT_EQ(recycled.roundAt, fresh.roundAt);
    EXPECT_EQ(recycled.casingAt, fresh.casingAt);
    EXPECT_EQ(recycled.casingTurn, fresh.casingTurn) << "it tumbles as a new one does";
    EXPECT_EQ(recycled.sparks, fresh.sparks);
    // Makes sure the effect really played, as two empty spark lists would be equal too.
    EXPECT_GT(fresh.sparks.size(), 10u);
}

TEST_F(GunRig, PausedShotsHangAndResumeAtTheirVelocityWithinTheirTwoSeconds) {
    // 150 paused steps are longer than a shot's two seconds, so in that case it must run out while
    // hanging and the resume check is skipped.
    for (int pauseFrames : {1, 30, 150}) {
        SCOPED_TRACE(pauseFrames);
        Weapon& w = gun(1);
        holdFire(w, 1);
        ASSERT_EQ(live("Projectile").size(), 1u);
        Ref<GameObject> shot = live("Projectile")[0];
        steps(5);
        const Vec3 flying = shot->getComponent<Rigidbody>()->velocity;
        ASSERT_GT(flying.z, 0);
        // The firing step and the five after it.
        int lived = 6;

        Monitor::isPaused = 1;
        Monitor::shouldFire = true;  // the trigger is ignored while paused
        world.step();
        ++lived;
        // Taken after the first paused step, so the shot is compared with the place where it came
        // to rest. The loop starts at 1 because that step is already counted.
        Vec3 hung = shot->transform().position();
        for (int i = 1; i < pauseFrames && inPlay(shot); ++i, ++lived) {
            world.step();
            // A second projectile would mean the held trigger had fired during the pause.
            EXPECT_LE(live("Projectile").size(), 1u);
            if (inPlay(shot)) {
                EXPECT_EQ(shot->transform().position(), hung);
            }
        }
        // Released before the pause ends, or the gun would fire again on the next step.
        Monitor::shouldFire = false;
        Monitor::isPaused = 0;
        if (inPlay(shot)) {
            world.step();
            ++lived;
            // The velocity must come back exactly as it was before the pause, direction included.
            EXPECT_EQ(shot->getComponent<Rigidbody>()->velocity, flying);
        }
        while (inPlay(shot)) world.step(), ++lived;
        // Two seconds from its spawn, pause or no pause.
        EXPECT_NEAR(lived, 121, 1);
        w.gameObject().setActive(false);
    }
}

TEST_F(GunRig, EnergyGunsRunLightAlongTheirChargeStripsWithGameTime) {
    for (int level = 0; level < art::GUN_COUNT; ++level) {
        SCOPED_TRACE(level);
        Weapon& w = gun(level);
        Transform* strip = w.transform().find("Model/Charge");
        // A gun has either casings or a charge strip, never both and never neither.
        ASSERT_EQ(strip != nullptr, !art::gunModel(level).casings);
        if (!strip) continue;
        // Held by reference, so the offset read later is the current one. It must be the
        // renderer's own material, the one being scrolled.
        const Material& m = *strip->gameObject().getComponent<MeshRenderer>()->material;
        const Vec2 rate = strip->gameObject().getComponent<Lightning>()->scrollRate;
        ASSERT_NE(rate, Vec2(0));
        // One step lets the light start on a gun just switched on, before the first reading.
        world.step();
        Vec2 at = m.textureOffset;
        steps(30);
        // 30 steps are half a second, so the offset must have moved by half the rate per second:
        // game time drives it, not the number of frames.
        EXPECT_NEAR(glm::length(m.textureOffset - at - rate * 0.5f), 0, 1e-4f);
    }
}

}  // namespace
