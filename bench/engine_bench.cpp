// One engine step under a typical load (1,000 behaviours, 200 colliders, 200
// running sequences), and the cost of resuming one sequence.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/seq/Scheduler.h"

using namespace engine;

namespace {

// Builds a crowded world and times whole world steps, then times a lone scheduler resuming one
// sequence. Drifter moves its object in Update, while Ticker starts an endless sequence from
// Start. BM_EngineStep populates the world, lets it settle and only then reads the allocation
// counter and starts timing, so set-up costs stay out of its figures.
struct Drifter : Behaviour {
    float speed = 0.1f;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.z += speed;
        if (p.z > 100) p.z -= 200;
        transform().setLocalPosition(p);
    }
};

struct Ticker : Behaviour {
    int ticks = 0;
    void Start() override { startSequence(run()); }
    Seq run() {
        for (;;) {
            ++ticks;
            // Alternates the two kinds of wait so the load holds both: tick 1 waits for the next
            // frame, tick 2 for a sixtieth of a second.
            if (ticks % 2)
                co_await nextFrame();
            else
                co_await wait(1.0 / 60);
        }
    }
};

void populate(World& world) {
    world.build([&] {
        for (int i = 0; i < 1000; ++i) {
            auto& g = world.createObject("b");
            // Rows of twenty: i = 45 lands at x = 5 * 3 = 15, z = 2 * 4 - 100 = -92.
            g.transform().setLocalPosition({float(i % 20) * 3, 0, float(i / 20) * 4 - 100});
            g.addComponent<Drifter>().speed = 0.05f + 0.0001f * float(i);
            if (i < 200) g.addComponent<Ticker>();
            if (i % 5 == 0) g.addComponent<BoxCollider>(Vec3(0), Vec3(2, 1, 4)).isTrigger = i % 10 == 0;
        }
    });
}

void BM_EngineStep(benchmark::State& state) {
    World world;
    populate(world);
    for (int i = 0; i < 120; ++i) world.step();  // settle: starts done, capacities reached
    long before = benchsupport::allocations.load();
    for (auto _ : state) world.step();
    state.counters["allocs/step"] =
        benchmark::Counter(double(benchsupport::allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_ResumeOneSequence(benchmark::State& state) {
    Time time;
    Scheduler scheduler(time);
    int ticks = 0;
    // The coroutine reaches ticks through the closure object, so loop must stay a named local for
    // as long as the scheduler resumes it.
    auto loop = [&]() -> Seq {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    static int owner;
    scheduler.start(&owner, loop());
    for (auto _ : state) {
        // No World runs here, so the loop advances the frame count itself before each step.
        ++time.frameCount;
        scheduler.step();
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_ResumeOneSequence);

}  // namespace

BENCHMARK_MAIN();
