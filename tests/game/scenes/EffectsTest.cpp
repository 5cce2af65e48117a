// The contact bursts and a wreck's explosion as the world's pool hands them
// out: a copy back from the pool, or one it made ahead, bursts, fades and goes
// exactly as a newly made one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenes/Effects.h"

using namespace engine;
using namespace bendway;

namespace {

struct Burst {
    GameObject* object = nullptr;
    std::vector<int> particles;  // step by step while it shows
    std::vector<Vec3> firstParticle;
};

// Takes the effect from the pool under a holder and follows it until it goes.
Burst play(World& world, const Template& effect, Transform& holder) {
    Burst b{&world.pool().take(world, effect, {2, 1, 5}, Quat(1, 0, 0, 0), &holder), {}, {}};
    for (int i = 0; i < 200 && b.object->activeInHierarchy(); ++i) {
        world.step();
        auto* p = b.object->getComponentInChildren<ParticleSystem>();
        if (!p) break;
        b.particles.push_back(p->particleCount());
        if (p->particleCount() > 0) b.firstParticle.push_back(p->particles()[0].position);
    }
    return b;
}

}  // namespace

TEST(EffectsTest, ABurstBackFromThePoolPlaysOutAsANewOne) {
    const Template effects[] = {scenes::dashEffectTemplate(), scenes::crashEffectTemplate(),
                                scenes::coinEffectTemplate(), scenes::fuelEffectTemplate(),
                                scenes::nitroEffectTemplate(), scenes::explosionEffectTemplate()};
    for (const Template& effect : effects) {
        SCOPED_TRACE(effect.name);
        // Each pass draws the same random numbers: the bursts can match exactly.
        Burst made, early;
        {
            World fresh{WorldOptions{.seed = 5}};
            made = play(fresh, effect, fresh.createObject("Car").transform());
        }
        {
            World ahead{WorldOptions{.seed = 5}};
            ahead.pool().reserve(ahead, effect, 1);
            early = play(ahead, effect, ahead.createObject("Car").transform());
        }
        World reused{WorldOptions{.seed = 5}};
        Transform& car = reused.createObject("Car").transform();
        Burst first = play(reused, effect, car);
        reused.random().setSeed(5);
        Burst again = play(reused, effect, car);

        EXPECT_EQ(again.object, first.object) << "the pool gave it back";
        EXPECT_FALSE(again.object->activeInHierarchy()) << "gone after its lifetime";
        EXPECT_GT(made.particles.front(), 0);
        EXPECT_EQ(again.particles, made.particles);
        EXPECT_EQ(again.firstParticle, made.firstParticle);
        EXPECT_EQ(early.particles, made.particles);
        EXPECT_EQ(early.firstParticle, made.firstParticle);
    }
}
