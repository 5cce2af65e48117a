// Cold cost of the game's procedural art: every vehicle, road segment,
// texture and sound built once, as a fresh process builds them. Each case
// runs a single iteration because the art is cached after its first build;
// the categories share no caches, so each one is measured cold.
#include <benchmark/benchmark.h>

#include "game/content/art/Flags.h"
#include "game/content/art/Icons.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Sounds.h"
#include "game/content/art/Themes.h"
#include "game/content/art/TrackFurniture.h"
#include "game/content/art/Vehicles.h"

using namespace bendway::art;

namespace {

// Asks for the game's art group by group and reports how much came back, as triangles, pixels or
// samples. Each build function walks one category through its accessors and returns a total, which
// the matching benchmark publishes as a counter. The totals describe the size of the work, not its
// cost, and change only when the art does. The order of registration matters: the cached case
// relies on the cold ones having run before it.
size_t buildVehicles() {
    size_t triangles = 0;
    for (int i = 0; i < PLAYER_VEHICLE_COUNT; ++i)
        triangles += playerVehicle(i).body.mesh.triangleCount();
    for (int i = 0; i < RIVAL_VEHICLE_COUNT; ++i) triangles += rivalVehicle(i).body.triangleCount();
    for (int i = 0; i < TRAFFIC_VEHICLE_COUNT; ++i)
        triangles += trafficVehicle(i).body.triangleCount();
    return triangles;
}

size_t buildRoads() {
    size_t triangles = 0;
    for (int t = 0; t < THEME_COUNT; ++t)
        for (int v = 0; v < SEGMENT_VARIANTS; ++v) {
            // Bound by reference, so summing the triangles copies no meshes.
            const RoadSegment& s = roadSegment(t, v);
            triangles += s.road.triangleCount();
            // Ground and props each hold several meshes; looping over their addresses lets one
            // body count both.
            for (const auto* pieces : {&s.ground, &s.props})
                for (const engine::MeshData& m : *pieces) triangles += m.triangleCount();
        }
    // These take no theme or variant, so they are counted once, outside the loops.
    triangles += lapArch().frame.triangleCount() + checkpointGate().frame.triangleCount() +
                 bendSign().board.triangleCount() + startSignal().housing.triangleCount();
    for (PickUpKind k : {PickUpKind::Coin, PickUpKind::Fuel, PickUpKind::Nitro})
        triangles += pickUp(k).triangleCount();
    return triangles;
}

size_t buildSkies() {
    size_t pixels = 0;
    for (int t = 0; t < THEME_COUNT; ++t)
        pixels += skyTexture(t).pixels.size() + roadTexture(t).pixels.size() +
                  levelPicture(t).pixels.size();
    return pixels;
}

size_t buildPictures() {
    size_t pixels = 0;
    for (const auto* p : playerPaintSet()) pixels += p->pixels.size();
    for (const auto* p : handlePaintSet()) pixels += p->pixels.size();
    for (int i = 0; i < RIVAL_PAINT_COUNT; ++i) pixels += rivalPaint(i).pixels.size();
    // Target paints are numbered from 1 up to and including TARGET_COLOR_COUNT, and rank badges
    // below from 1 to 3, unlike the lists here that start at 0.
    for (int n = 1; n <= TARGET_COLOR_COUNT; ++n) pixels += targetPaint(n).pixels.size();
    for (int i = 0; i < 2; ++i) pixels += handleDetails(i).pixels.size();
    for (int i = 0; i < FLAG_COUNT; ++i) pixels += flag(i).pixels.size();
    for (int r = 1; r <= 3; ++r) pixels += rankBadge(r).pixels.size();
    // Taking addresses needs accessors that return references; one returning by value would not
    // compile here. The star icon and bend sign appear twice because each has two states.
    for (const auto* i :
         {&starIcon(true), &starIcon(false), &coinIcon(), &fuelIcon(), &nitroIcon(), &lockIcon(),
          &roundButton(), &pauseIcon(), &startBanner(), &finishBanner(), &bendSignTexture(true),
          &bendSignTexture(false), &checkpointBoardTexture()})
        pixels += i->pixels.size();
    return pixels;
}

// Splits the sound list in two by name: false takes the effects, true the music. Together the two
// calls cover each name once, so a new sound lands in one of them without changes here.
size_t buildSounds(bool music) {
    size_t samples = 0;
    for (const std::string& name : soundNames()) {
        // Matches "Music" anywhere in the name, case included; a loop named with a small m would
        // be timed as an effect.
        bool isMusic = name.find("Music") != std::string::npos;
        // The test comes before sound() is called, so the effects case does not build the music
        // and leaves it cold for BM_MusicLoops.
        if (isMusic == music) samples += sound(name).samples.size();
    }
    return samples;
}

void BM_Vehicles(benchmark::State& state) {
    // The counter is assigned, not added to, so it holds the total of one build however many
    // iterations run.
    for (auto _ : state) state.counters["triangles"] = double(buildVehicles());
}

void BM_RoadsAndFurniture(benchmark::State& state) {
    for (auto _ : state) state.counters["triangles"] = double(buildRoads());
}

void BM_SkiesRoadTexturesLevelPictures(benchmark::State& state) {
    for (auto _ : state) state.counters["pixels"] = double(buildSkies());
}

void BM_PaintsFlagsIcons(benchmark::State& state) {
    for (auto _ : state) state.counters["pixels"] = double(buildPictures());
}

void BM_SoundEffects(benchmark::State& state) {
    for (auto _ : state) state.counters["samples"] = double(buildSounds(false));
}

void BM_MusicLoops(benchmark::State& state) {
    for (auto _ : state) state.counters["samples"] = double(buildSounds(true));
}

// Everything again, now cached: what a second scene pays for the same art.
void BM_WholeSetCached(benchmark::State& state) {
    for (auto _ : state) {
        // Adding triangles, pixels and samples gives a meaningless number; it only makes one value
        // that depends on all six calls, so none can be optimised away.
        benchmark::DoNotOptimize(buildVehicles() + buildRoads() + buildSkies() + buildPictures() +
                                 buildSounds(false) + buildSounds(true));
    }
}

}  // namespace

BENCHMARK(BM_Vehicles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoadsAndFurniture)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SkiesRoadTexturesLevelPictures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintsFlagsIcons)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond)->Iterations(1);
// Registered last because benchmarks run in registration order, which lets the cold cases fill the
// caches first. Filtered to run alone, its first pass would build everything. It has no fixed
// iteration count, since cached passes can be repeated.
BENCHMARK(BM_WholeSetCached)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
