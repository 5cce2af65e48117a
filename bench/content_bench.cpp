// Start-up content cost: a typical game's worth of procedural meshes,
// textures and sounds, built the way the game builds them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/content/MeshBuilder.h"
#include "engine/content/Synth.h"
#include "engine/content/TexturePainter.h"

using namespace engine;

namespace {

// 50 meshes of a few hundred vertices: props, road pieces, vehicles.
size_t buildMeshes() {
    size_t vertices = 0;
    std::vector<Vec3> path;
    // Forty points 2 apart in z, swinging up to 8 to each side, so the extrusions have to follow a
    // curve.
    for (int i = 0; i < 40; ++i) path.push_back({std::sin(i * 0.1f) * 8, 0, i * 2.0f});
    // The profile goes up, across and down: 0.6 wide and 0.15 high, starting and ending on the
    // ground.
    const std::vector<Vec2> kerb = {{-0.3f, 0}, {-0.3f, 0.15f}, {0.3f, 0.15f}, {0.3f, 0}};
    for (int k = 0; k < 10; ++k) {
        Color32 c{uint8_t(40 * k), 120, 200, 255};
        MeshData body = MeshBuilder::roundedBox({0, 0.5f, 0}, {1.8f, 0.8f, 4}, 0.2f, 4, c);
        MeshData wheel = MeshBuilder::cylinder({0, 0, 0}, 0.35f, 0.3f, 16, Axis::X, true);
        MeshData cab = MeshBuilder::wedge({0, 1.1f, -0.4f}, {1.5f, 0.5f, 1.6f}, c);
        // Parts hold pointers to the meshes, so body, cab and wheel must outlive the merge.
        std::vector<MeshPart> parts = {{&body}, {&cab}};
        // One wheel mesh is placed four times by its matrix. Its centre height equals its radius,
        // 0.35, so the wheels touch y = 0.
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.3f, 1.3f})
                parts.push_back(
                    {&wheel, glm::translate(Mat4(1), {x, 0.35f, z}), {0.1f, 0.1f, 0.1f, 1}});
        MeshData car = MeshBuilder::merge(parts);
        MeshData road =
            MeshBuilder::extrude({{-6, 0}, {6, 0}}, path, {90, 90, 90, 255}, {.uvLength = 4});
        MeshData rail = MeshBuilder::extrude(kerb, path, {220, 30, 30, 255});
        MeshData post = MeshBuilder::cylinder({0, 1, 0}, 0.1f, 2, 24);
        MeshData sign = MeshBuilder::box({0, 2.2f, 0}, {1.2f, 0.6f, 0.05f});
        // The sum takes in every finished mesh, so it changes when a builder starts to make more
        // or fewer vertices.
        for (const MeshData* m : {&car, &road, &rail, &post, &sign}) vertices += m->vertexCount();
        benchmark::DoNotOptimize(car.positions.data());
    }
    return vertices;
}

// 30 textures of 256 x 256: skies, badges, signs with text.
size_t buildTextures() {
    size_t ink = 0;
    for (int k = 0; k < 30; ++k) {
        Image img(256, 256);
        TexturePainter p(img);
        p.verticalGradient({0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.6f, 1});
        // Ten of the thirty textures, k = 0, 3 and so on to 27, get stripes as well.
        if (k % 3 == 0) p.stripes({1, 1, 1, 0.2f}, {0, 0, 0, 0}, 12, 30);
        p.noise(uint32_t(k), 0.04f, 4);
        p.circle(128, 100, 50, {1, 0.8f, 0.1f, 1});
        // The panel spans x 20 to 236 and y 170 to 240, so its middle is (128, 205), where the
        // level text is centred.
        p.roundedRect(20, 170, 216, 70, 14, {0, 0, 0, 0.6f});
        p.text("LEVEL " + std::to_string(k + 1), 128, 205,
               {.size = 36, .align = TextAlign::Centre, .vAlign = TextVAlign::Middle});
        p.text("Bendway", 128, 20,
               {.size = 20,
                .color = {0, 0, 0, 1},
                .align = TextAlign::Centre,
                .font = FontStyle::Regular});
        // Reading a painted pixel back makes the returned value depend on the painting.
        ink += img.at(128, 205).a;
        benchmark::DoNotOptimize(img.pixels.data());
    }
    return ink;
}

// 20 one-second clips: engine hum, siren, horn, crashes, ticks, music bars.
size_t buildClips() {
    size_t samples = 0;
    for (int k = 0; k < 20; ++k) {
        ClipData c;
        // The four kinds take turns, so twenty clips hold five of each.
        switch (k % 4) {
            case 0: {
                float hz = Synth::loopFrequency(55 + k, 1.05f);
                ClipData saw = Synth::tone(Wave::Saw, hz, 1.05f, 0.5f);
                // Twice the saw's frequency over the same length: if the saw fits a whole number
                // of cycles, so does the square.
                ClipData sq = Synth::tone(Wave::Square, hz * 2, 1.05f, 0.2f);
                ClipData hum = Synth::mix({{&saw}, {&sq}});
                c = Synth::makeLoop(Synth::biquad(std::move(hum), FilterType::LowPass, 900), 0.05f);
                break;
            }
            case 1:
                c = Synth::envelope(Synth::sweep(Wave::Triangle, 600, 1200, 1),
                                    {.attack = 0.02f, .release = 0.3f});
                break;
            case 2:
                c = Synth::fadeOut(Synth::lowPass(Synth::noise(1, uint32_t(k)), 1500), 0.6f);
                c = Synth::biquad(std::move(c), FilterType::BandPass, 400, 2);
                break;
            // Eight notes of 0.125 s make one second, rising a semitone at a time from 220 Hz to
            // about 330 Hz.
            default: {
                std::vector<ClipData> notes;
                for (int n = 0; n < 8; ++n)
                    notes.push_back(Synth::envelope(
                        Synth::tone(Wave::Square, 220.0f * std::pow(2.0f, n / 12.0f), 0.125f, 0.3f),
                        {}));
                // Pointers are taken only once all notes are in: a growing vector moves its
                // elements, and pointers taken earlier would dangle.
                std::vector<const ClipData*> ptrs;
                for (const ClipData& n : notes) ptrs.push_back(&n);
                c = Synth::concat(ptrs);
            }
        }
        // Levelling comes last because filters, fades and mixing change the peak.
        c = Synth::normalize(std::move(c), 0.9f);
        samples += c.samples.size();
        benchmark::DoNotOptimize(c.samples.data());
    }
    return samples;
}

void BM_Meshes(benchmark::State& state) {
    // The result goes to DoNotOptimize so that the compiler cannot drop the work being timed.
    for (auto _ : state) benchmark::DoNotOptimize(buildMeshes());
    // One more build, outside the timed loop, supplies the vertex count for the report.
    state.counters["vertices"] = double(buildMeshes());
}

void BM_Textures(benchmark::State& state) {
    buildTextures();  // fonts are opened once per program; keep that out of the loop
    for (auto _ : state) benchmark::DoNotOptimize(buildTextures());
}

void BM_Clips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(buildClips());
}

// Runs the three builders one after another on one thread, for the total cost of the content.
void BM_WholeSet(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildMeshes());
        benchmark::DoNotOptimize(buildTextures());
        benchmark::DoNotOptimize(buildClips());
    }
}

}  // namespace

BENCHMARK(BM_Meshes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
