// Test signals and measurements for the audio tests: tones in, frequency and level out.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/content/ClipData.h"

namespace engine::test {

inline std::shared_ptr<const ClipData> sineClip(double hz, double seconds, float amplitude = 0.5f,
                                                int rate = AUDIO_SAMPLE_RATE, double phase = 0) {
    auto clip = std::make_shared<ClipData>();
    clip->sampleRate = rate;
    const int n = int(std::lround(seconds * rate));
    clip->samples.resize(n);
    for (int i = 0; i < n; ++i) {
        clip->samples[i] =
            amplitude * float(std::sin(2.0 * std::numbers::pi * hz * i / rate + phase));
    }
    return clip;
}

inline std::shared_ptr<const ClipData> constantClip(float value, int frames) {
    auto clip = std::make_shared<ClipData>();
    clip->samples.assign(frames, value);
    return clip;
}

// Left channel of interleaved stereo.
inline std::vector<float> left(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i];
    return mono;
}

// Mixes `frames` frames in buffers of `buffer` frames, as an audio device would.
inline std::vector<float> mixFrames(Mixer& mixer, int frames, int buffer = 512) {
    std::vector<float> out(2 * size_t(frames));
    for (int done = 0; done < frames; done += buffer) {
        mixer.mix(out.data() + 2 * done, std::min(buffer, frames - done));
    }
    return out;
}

// From the first to the last rising zero crossing, placed between samples by interpolation.
inline double measureFrequency(const std::vector<float>& mono, int rate = AUDIO_SAMPLE_RATE) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < mono.size(); ++i) {
        if (mono[i - 1] < 0 && mono[i] >= 0) {
            const double t = double(i - 1) + mono[i - 1] / double(mono[i - 1] - mono[i]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) / (last - first) * rate;
}

inline float peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        p = std::max(p, std::abs(samples[i]));
    return p;
}

// The largest jump between neighbouring samples, counting from `previous`, the sample before
// the first: a click shows as a jump far above what the tone itself moves in one sample.
inline float largestStep(float previous, const std::vector<float>& mono) {
    float s = 0;
    for (float x : mono) {
        s = std::max(s, std::abs(x - previous));
        previous = x;
    }
    return s;
}

}  // namespace engine::test
