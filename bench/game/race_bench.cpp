// The logic cost of one step of a race on level 10 with its full field, for
// each game type (1 lap race, 2 knock-out, 3 police chase, 4 smash and crash,
// 5 shooting), driven by the autopilot once the countdown is over, the HUD
// live as in play.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Scenes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceStatics.h"

using namespace engine;

namespace {

struct Run {
    int gameType;
    int warmUpSteps;  // through the countdown and, where the race lasts, most of a lap
    int steps;        // bounded so the race is still running when the measuring ends
};
// The autopilot wrecks in smash and crash soon after the start: its window is short.
constexpr Run RUNS[] = {
    {1, 2000, 1500}, {2, 2000, 1500}, {3, 2000, 1500}, {4, 120, 340}, {5, 2000, 1500}};

void raceStep(benchmark::State& state, const Run& run) {
    bendway::resetRaceStatics();  // the last run's race left them behind
    World world(WorldOptions{.seed = 1, .autopilot = true});
    world.prefs().setInt("GameType", run.gameType);
    world.prefs().setInt("SelectedLevel", 10);
    bendway::registerScenes(world.scenes());
    world.scenes().loadNow("GamePlay");
    // Every road variant, sign and list the race uses early has been made once.
    for (int i = 0; i < run.warmUpSteps; ++i) world.step();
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
        double(benchsupport::allocations.load() - before) / double(state.iterations());
    state.counters["allocating steps"] = double(stepsThatAllocated);
    state.counters["cars"] = double(bendway::GamePlay::agent->gridCars().size() + 1);
    state.counters["raceStatus"] = bendway::GamePlay::agent->raceStatus;
}
}  // namespace

int main(int argc, char** argv) {
    for (const Run& run : RUNS)
        benchmark::RegisterBenchmark(
            ("BM_RaceStep/gameType:" + std::to_string(run.gameType)).c_str(), raceStep, run)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(run.steps);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
