// Riders with a riding loop and two additive lean poses, stepped as the game does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/anim/Animation.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Paths start below the bike, which carries the Animation, and must match the object names created
// under it.
const char* BONES[] = {"Rider", "Rider/Torso", "Rider/Torso/Head", "Rider/ArmL", "Rider/ArmR"};

// The vectors point at components and states that live in `world`, and entry i of each belongs to
// rider i.
struct Riders {
    World world;
    std::vector<Animation*> anims;
    std::vector<AnimationState*> lefts, rights;

    explicit Riders(int count) {
        auto riding = std::make_shared<AnimationClip>("RIDING", 1, WrapMode::Loop);
        auto left = std::make_shared<AnimationClip>("LEFT", 1, WrapMode::ClampForever);
        auto right = std::make_shared<AnimationClip>("RIGHT", 1, WrapMode::ClampForever);
        for (const char* b : BONES)
            for (int k = 0; k <= 4; ++k) {
                // Keys fall at 0, 0.25, 0.5, 0.75 and 1. 6.28 is nearly a full turn, so the last
                // key almost equals the first and the loop closes without a visible jump.
                float t = k / 4.0f;
                riding->addPositionKey(b, t, {0, 0.05f * std::sin(t * 6.28f), 0});
                riding->addEulerKey(b, t, {5 * std::sin(t * 6.28f), 0, 0});
            }
        // The lean clips use time as an amount: 0 is upright and 1 is the full 25 degrees to one
        // side.
        for (const char* b : BONES) {
            left->addEulerKey(b, 0, {0, 0, 0});
            left->addEulerKey(b, 1, {0, 0, 25});
            right->addEulerKey(b, 0, {0, 0, 0});
            right->addEulerKey(b, 1, {0, 0, -25});
        }
        for (int i = 0; i < count; ++i) {
            GameObject& bike = world.createObject("Bike");
            GameObject& rider = world.createObject("Rider", &bike.transform());
            GameObject& torso = world.createObject("Torso", &rider.transform());
            world.createObject("Head", &torso.transform());
            world.createObject("ArmL", &rider.transform());
            world.createObject("ArmR", &rider.transform());
            Animation& a = bike.addComponent<Animation>();
            a.addClip(riding);
            AnimationState& l = a.addClip(left);
            AnimationState& r = a.addClip(right);
            // Only RIDING is started with play(), so the lean states are enabled and given full
            // weight by hand. Being additive, they tilt the riding pose instead of replacing it.
            for (AnimationState* s : {&l, &r}) {
                s->layer = 10;
                s->blendMode = AnimationBlendMode::Additive;
                s->wrapMode = WrapMode::ClampForever;
                s->enabled = true;
                s->weight = 1;
            }
            a.play("RIDING");
            a["RIDING"].speed = 0.7f;
            anims.push_back(&a);
            lefts.push_back(&l);
            rights.push_back(&r);
        }
    }
    void step(int frame) {
        float steer = std::sin(frame * 0.05f);
        for (size_t i = 0; i < lefts.size(); ++i) {
            // One of the two times is negative, and clamping holds that clip at its upright first
            // key. With steer at 0.5, left gets -0.5 and adds nothing, while right is halfway
            // through its lean.
            lefts[i]->setNormalizedTime(-steer);
            rights[i]->setNormalizedTime(steer);
        }
        world.step();
    }
};

void BM_RidersStep(benchmark::State& state) {
    Riders riders(int(state.range(0)));
    for (int i = 0; i < 120; ++i) riders.step(i);  // bound and warm
    int frame = 0;
    // Read after the warm-up, so what building and the first steps allocate stays out of the
    // average.
    long before = benchsupport::allocations.load();
    for (auto _ : state) riders.step(frame++);
    state.counters["allocs/step"] = benchmark::Counter(
        double(benchsupport::allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_RidersStep)->Arg(1)->Arg(20);

// Times evaluate() alone on one rider, without the rest of a world step, at the 1/60 s a step
// lasts.
void BM_AnimationEvaluate(benchmark::State& state) {
    Riders riders(1);
    for (int i = 0; i < 120; ++i) riders.step(i);
    long before = benchsupport::allocations.load();
    for (auto _ : state) {
        riders.lefts[0]->setNormalizedTime(0.4f);
        riders.anims[0]->evaluate(1 / 60.0f);
    }
    state.counters["allocs/step"] = benchmark::Counter(
        double(benchsupport::allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_AnimationEvaluate);

}  // namespace

BENCHMARK_MAIN();
