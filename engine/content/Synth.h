// Makes the game's sounds in code: oscillators, noise, envelopes, filters
// and clip arithmetic. Everything is deterministic; noise takes a seed.
// Operations take a clip by value and return the result, so they chain:
//   Synth::fadeOut(Synth::lowPass(Synth::noise(0.5f, 7), 800), 0.1f)
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/ClipData.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle };
enum class Sweep { Linear, Exponential };
enum class FilterType { LowPass, HighPass, BandPass };

struct Adsr {
    float attack = 0.01f;  // seconds from 0 to 1
    float decay = 0.1f;    // seconds from 1 to sustain
    float sustain = 0.7f;  // level held until the release
    float release = 0.2f;  // seconds from sustain to 0, ending with the clip
};

// One input of Synth::mix.
struct ClipPart {
    const ClipData* clip = nullptr;
    float offset = 0;  // seconds
    float gain = 1;
};

class Synth {
  public:
    static ClipData silence(float seconds, int sampleRate = AUDIO_SAMPLE_RATE);
    static ClipData tone(Wave wave, float hz, float seconds, float amplitude = 1);
    // Frequency moves from startHz to endHz over the clip; exponential sweeps
    // sound even to the ear (same time per octave).
    static ClipData sweep(Wave wave, float startHz, float endHz, float seconds, float amplitude = 1,
                          Sweep curve = Sweep::Exponential);
    static ClipData noise(float seconds, uint32_t seed, float amplitude = 1);

    // Level of the envelope at time t of a clip `duration` long.
    static float envelopeAt(const Adsr& env, float t, float duration);
    static ClipData envelope(ClipData clip, const Adsr& env);

    // One-pole filters: gentle 6 dB/octave slopes, cheap.
    static ClipData lowPass(ClipData clip, float cutoffHz);
    static ClipData highPass(ClipData clip, float cutoffHz);
    // Biquad (12 dB/octave); the band-pass peaks at 0 dB at the centre frequency.
    static ClipData biquad(ClipData clip, FilterType type, float hz, float q = 0.7071f);

    static ClipData gain(ClipData clip, float factor);
    // Clips placed at their offsets and summed; the result is as long as the
    // last one ends. Sample rate of the first clip.
    static ClipData mix(const std::vector<ClipPart>& parts);
    static ClipData concat(const std::vector<const ClipData*>& clips);
    // Scales so the largest magnitude is `peak`; silence stays silent.
    static ClipData normalize(ClipData clip, float peak = 1);
    static ClipData fadeIn(ClipData clip, float seconds);
    static ClipData fadeOut(ClipData clip, float seconds);
    // Cross-fades the last `crossfade` seconds into the start, so the result
    // (shorter by that much) repeats without a click.
    static ClipData makeLoop(ClipData clip, float crossfade);
    // The frequency nearest `hz` that fits a whole number of cycles in
    // `seconds`, for tones that loop cleanly without cross-fading.
    static float loopFrequency(float hz, float seconds);
};

}  // namespace engine
