// A mono sound in memory: float samples in -1..1 at a fixed rate.
#pragma once

#include <vector>

namespace engine {

inline constexpr int AUDIO_SAMPLE_RATE = 44100;

struct ClipData {
    int sampleRate = AUDIO_SAMPLE_RATE;
    std::vector<float> samples;

    float duration() const { return sampleRate > 0 ? float(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
