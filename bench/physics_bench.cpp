// One physics step over a road-like scene: 200 colliders, 50 of them cars
// moving every step, with trigger handlers listening; and a ray cast.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Lays out a road of still and moving boxes and times physics steps and ray casts over it.
// populate fills the World and hands back a Scene of pointers to the cars; moveCars then shifts
// them before each physics step, so contacts keep beginning and ending. ContactCounter tallies
// those changes, and the step benchmark reports them as a check that the load is real.
struct ContactCounter : Behaviour {
    long enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Borrows pointers to components the World holds, so it must not be used after that World is gone.
struct Scene {
    std::vector<Transform*> cars;
    ContactCounter* counter = nullptr;
};

// A 400-unit stretch of road: segments, gates, pick-ups and props stand still;
// cars drive along z at differing speeds, wrapping round, so they keep passing
// one another and the items.
Scene populate(World& world, int colliders, int moving) {
    Scene s;
    // A fixed seed gives the same layout on each run, which keeps timings comparable.
    Random rng(7);
    const float LENGTH = 400;
    // The collider count includes the cars: 200 with 50 moving leaves 150 still items, about 2.67
    // units apart, 15 of them road segments.
    int still = colliders - moving;
    for (int i = 0; i < still; ++i) {
        GameObject& g = world.createObject("item");
        float z = LENGTH * float(i) / float(still);
        if (i % 10 == 0) {  // road segment: wide and long, solid
            g.transform().setLocalPosition({0, -0.5f, z});
            g.addComponent<BoxCollider>(Vec3(0), Vec3(12, 1, 40.3f));
        } else {
            g.transform().setLocalPosition({rng.range(-5.0f, 5.0f), 0.5f, z});
            // Multiples of 3 are solid and the rest triggers: of the 135 small items in the
            // 200-collider scene, 45 are solid and 90 are triggers.
            g.addComponent<BoxCollider>(Vec3(0), Vec3(1, 1, 1)).isTrigger = i % 3 != 0;
        }
    }
    for (int i = 0; i < moving; ++i) {
        GameObject& car = world.createObject("car");
        car.transform().setLocalPosition({rng.range(-4.0f, 4.0f), 0.6f, rng.range(0.0f, LENGTH)});
        car.addComponent<Rigidbody>().isKinematic = true;
        car.addComponent<BoxCollider>(Vec3(0), Vec3(2, 1.2f, 4)).isTrigger = true;
        auto& counter = car.addComponent<ContactCounter>();
        // Keeps the first car's counter only, so the reported enters are for one car, not the
        // whole field.
        if (!s.counter) s.counter = &counter;
        s.cars.push_back(&car.transform());
    }
    return s;
}

void moveCars(Scene& s) {
    for (size_t i = 0; i < s.cars.size(); ++i) {
        Vec3 p = s.cars[i]->localPosition();
        // Each car is 0.01 a step faster than the one before: car 0 moves 0.30, car 49 moves 0.79.
        p.z += 0.3f + 0.01f * float(i);
        // Subtracting the length keeps the overshoot: 400.2 becomes 0.2, where a reset to 0 would
        // bunch cars together.
        if (p.z > 400) p.z -= 400;
        s.cars[i]->setLocalPosition(p);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    Scene scene = populate(world, int(state.range(0)), int(state.range(1)));
    for (int i = 0; i < 600; ++i) {  // settle: vectors at full size, order sorted
        moveCars(scene);
        world.physics().step();
    }
    long before = benchsupport::allocations.load();
    // Taken after settling, like the allocation count, so enters from the warm-up are left out.
    long enters = scene.counter->enters;
    for (auto _ : state) {
        moveCars(scene);
        world.physics().step();
    }
    state.counters["allocs/step"] = benchmark::Counter(
        double(benchsupport::allocations.load() - before) / double(state.iterations()));
    state.counters["contacts"] = double(world.physics().contactCount());
    state.counters["enters/step (one car)"] =
        double(scene.counter->enters - enters) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({200, 50})->Args({1000, 250})->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    World world;
    Scene scene = populate(world, 200, 50);
    world.physics().step();
    RaycastHit hit;
    float x = -4;
    for (auto _ : state) {
        // Sweeps the ray across the road so casts differ: x climbs by 0.37 from -4 to about 4.14,
        // then returns to -4, a cycle of 23 casts.
        x = x > 4 ? -4 : x + 0.37f;
        benchmark::DoNotOptimize(world.physics().raycast({x, 1, 10}, {0, 0, 1}, 30, &hit,
                                                         ALL_LAYERS, QueryTriggers::Ignore));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
