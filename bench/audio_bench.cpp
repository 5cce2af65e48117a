// Cost of mixing: 32 voices into one 1024-frame stereo buffer, the audio thread's work for
// 23 ms of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

std::shared_ptr<const engine::ClipData> tone(double hz) {
    auto clip = std::make_shared<engine::ClipData>();
    clip->samples.resize(engine::AUDIO_SAMPLE_RATE);
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] =
            0.02f *
            float(std::sin(2 * std::numbers::pi * hz * double(i) / engine::AUDIO_SAMPLE_RATE));
    }
    return clip;
}

void mix32Voices(benchmark::State& state) {
    const bool gliding = state.range(0) != 0;
    engine::Mixer mixer;
    std::vector<engine::Mixer::VoiceId> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(mixer.play(tone(220 + 20 * i), {.pitch = 0.7f + 0.05f * i, .loop = true}));
    }
    std::vector<float> out(2 * 1024);
    int n = 0;
    for (auto _ : state) {
        // Gliding: every voice's pitch changes each buffer, so every buffer ramps.
        if (gliding) {
            for (auto id : voices) mixer.setPitch(id, 0.8f + 0.01f * float(n % 50));
        }
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
        ++n;
    }
    state.SetLabel(gliding ? "pitch changing every buffer" : "steady");
}
BENCHMARK(mix32Voices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
