// One tween step with 500 tweens running: moves, scales, rotations and shakes.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// Creating the objects and tweens stays outside the timed loop, so an iteration is one step over
// all 500.
void BM_TweenStep500(benchmark::State& state) {
    World world;
    TweenSystem& tweens = world.tweens();
    GameObject& root = world.createObject("root");
    int completions = 0;
    for (int i = 0; i < 500; ++i) {
        // Odd objects go under root and even ones have no parent. The kind chosen below follows i
        // % 6, so scaleTo, rotateBy and shakeRotation work on children and the other three on
        // objects without a parent.
        GameObject& o = world.createObject("t", i % 2 ? &root.transform() : nullptr);
        // Long enough to outlast the benchmark, so every tween keeps running.
        TweenOptions options{.duration = 1e7f,
                             .ease = EaseType(1 + i % 12),
                             .local = i % 3 == 0,
                             .onComplete = [&completions] { ++completions; }};
        const Vec3 v(float(i % 7), 1, float(i % 5));
        // 500 is 6 * 83 + 2, so the first two kinds get 84 tweens and the others 83.
        switch (i % 6) {
            case 0:
                tweens.moveTo(o, v, options);
                break;
            case 1:
                tweens.scaleTo(o, v, options);
                break;
            case 2:
                tweens.rotateTo(o, v * 40.0f, options);
                break;
            case 3:
                tweens.rotateBy(o, {0, 0, 1}, options);
                break;
            case 4:
                tweens.shakePosition(o, v * 0.1f, options);
                break;
            case 5:
                tweens.shakeRotation(o, v, options);
                break;
        }
    }
    tweens.step();  // every tween has begun
    // The count is taken after the first step, which keeps allocations made while setting up and
    // starting the tweens out of the figure.
    long before = benchsupport::allocations.load();
    for (auto _ : state) tweens.step();
    // An average: 50 allocations over 1,000 iterations would show as 0.05.
    state.counters["allocs/step"] = benchmark::Counter(
        double(benchsupport::allocations.load() - before) / double(state.iterations()));
    state.counters["running"] = tweens.count();
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenStep500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
