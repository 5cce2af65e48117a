// The logic cost of one step of a shooting race on level 1 with its 20 cars,
// driven by the autopilot with the trigger held: the ten guns take turns, a
// second each, so every gun's rounds, casings and hits are in flight.
#include <benchmark/benchmark.h>

#include "app/Scenes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceStatics.h"
#include "game/weapons/WeaponManager.h"

using namespace engine;
using namespace bendway;

namespace {

int live(const World& world, const char* name) {
    int n = 0;
    for (auto& o : world.objects()) n += o->name() == name && !o->isDestroying();
    return n;
}

void stepWithGun(World& world, int step) {
    const int power = (step / 60) % 10;
    // The power follows the hit series: both say the same.
    GamePlay::agent->seriesDestroyedCount = 3 * power;
    Monitor::currentPower = power;
    Monitor::shouldFire = true;
    world.step();
}

void BM_ShootingRaceStep(benchmark::State& state) {
    resetRaceStatics();  // the last run's race left them behind
    World world(WorldOptions{.seed = 1, .autopilot = true});
    world.prefs().setInt("GameType", 5);
    world.prefs().setInt("SelectedLevel", 1);
    registerScenes(world.scenes());
    world.scenes().loadNow("GamePlay");
    // Through the countdown and a round of the ten guns, so every gun's
    // templates and the lists their shots use have been made once.
    int step = 0;
    for (; step < 840; ++step) stepWithGun(world, step);
    if (!GamePlay::agent || GamePlay::agent->raceStatus != 1 || !WeaponManager::agent) {
        state.SkipWithError("the shooting race is not running");
        return;
    }
    long before = benchsupport::allocations.load();
    long stepsThatAllocated = 0, projectiles = 0;
    for (auto _ : state) {
        long n = benchsupport::allocations.load();
        stepWithGun(world, step++);
        stepsThatAllocated += benchsupport::allocations.load() != n;
        state.PauseTiming();
        projectiles += live(world, "Projectile");
        state.ResumeTiming();
    }
    const double steps = double(state.iterations());
    state.counters["allocs/step"] =
        double(benchsupport::allocations.load() - before) / steps;
    // Each shot is a fresh round (and casing): those steps allocate for them.
    state.counters["allocating steps"] = double(stepsThatAllocated);
    state.counters["live rounds"] = double(projectiles) / steps;
    state.counters["cars"] = double(GamePlay::agent->totalOpponents);
    state.counters["raceStatus"] = GamePlay::agent->raceStatus;
}
// Ten seconds of racing: every gun has one of them.
BENCHMARK(BM_ShootingRaceStep)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
