// The logic cost of one step of a lap race on level 10 with 15 grid cars,
// driven by the autopilot, once the countdown is over.
#include <benchmark/benchmark.h>

#include "app/Scenes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"

using namespace engine;

namespace {

void BM_LapRaceStep(benchmark::State& state) {
    World world(WorldOptions{.seed = 1, .autopilot = true});
    world.prefs().setInt("GameType", 1);
    world.prefs().setInt("SelectedLevel", 10);
    bendway::registerScenes(world.scenes());
    world.scenes().loadNow("GamePlay");
    // Through the countdown and most of the first lap, so every road variant
    // and list has been made once.
    for (int i = 0; i < 2000; ++i) world.step();
    if (!bendway::GamePlay::agent || bendway::GamePlay::agent->raceStatus != 1) {
        state.SkipWithError("the race is not running");
        return;
    }
    long before = benchsupport::allocations.load();
    long stepsThatAllocated = 0;
    for (auto _ : state) {
        long n = benchsupport::allocations.load();
        world.step();
        stepsThatAllocated += benchsupport::allocations.load() != n;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(benchsupport::allocations.load() - before) / double(state.iterations()));
    // Steps that make objects (a recycled road segment, bend signs) allocate for them.
    state.counters["allocating steps"] = double(stepsThatAllocated);
    state.counters["raceStatus"] = bendway::GamePlay::agent ? bendway::GamePlay::agent->raceStatus : -1;
}
// Bounded so the race is still running when the measuring ends.
BENCHMARK(BM_LapRaceStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
