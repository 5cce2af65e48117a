/*
 * Generates sound clips as float samples and reshapes them. sweep and noise fill a zeroed clip
 * from silence; filters, envelope, fades and makeLoop rewrite the samples of a clip passed by
 * value and return it, while mix and concat read clips through pointers and build a new one.
 * Phase, noise state and filter memory are locals, so nothing carries over between calls.
 */
#include "engine/content/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double TAU = 6.283185307179586;

size_t sampleCount(float seconds, int rate) {
    return seconds > 0 ? size_t(std::lround(double(seconds) * rate)) : 0;
}

// Band-limits the jump of a saw or square at phase wrap (polyBLEP), which
// keeps high notes from hissing with aliases.
double polyBlep(double p, double dt) {
    if (dt <= 0) return 0;
    // Just after the wrap the correction climbs from -1 to 0, just before it from 0 to 1. A saw at
    // p = 0 becomes -1 - (-1) = 0, the middle of its jump.
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1;
    }
    if (p > 1 - dt) {
        p = (p - 1) / dt;
        return p * p + p + p + 1;
    }
    return 0;
}

double oscillator(Wave wave, double p, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TAU * p);
        case Wave::Saw:
            return 2 * p - 1 - polyBlep(p, dt);
        case Wave::Square: {
            // The square rises at p = 0 and falls at 0.5, so the falling edge gets its correction
            // from a phase half a cycle on, with the opposite sign.
            double q = p + 0.5;
            if (q >= 1) q -= 1;
            return (p < 0.5 ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
        }
        case Wave::Triangle:
            if (p < 0.25) return 4 * p;
            if (p < 0.75) return 2 - 4 * p;
            return 4 * p - 4;
    }
    return 0;
}

uint64_t splitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

ClipData Synth::silence(float seconds, int sampleRate) {
    ClipData c;
    c.sampleRate = sampleRate;
    c.samples.assign(sampleCount(seconds, sampleRate), 0.0f);
    return c;
}

ClipData Synth::tone(Wave wave, float hz, float seconds, float amplitude) {
    return sweep(wave, hz, hz, seconds, amplitude, Sweep::Linear);
}

ClipData Synth::sweep(Wave wave, float startHz, float endHz, float seconds, float amplitude,
                      Sweep curve) {
    ClipData c = silence(seconds);
    size_t n = c.samples.size();
    double rate = c.sampleRate;
    // The logarithm needs both ends above zero; otherwise the sweep falls back to linear. Going
    // from 200 to 800 Hz, the halfway frequency is 400 exponentially and 500 linearly.
    bool exponential = curve == Sweep::Exponential && startHz > 0 && endHz > 0;
    double ratio = exponential ? std::log(double(endHz) / startHz) : 0;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = n > 1 ? double(i) / double(n - 1) : 0;
        double hz = exponential ? startHz * std::exp(ratio * t) : startHz + (endHz - startHz) * t;
        double dt = std::abs(hz) / rate;
        c.samples[i] = float(amplitude * oscillator(wave, phase, dt));
        // Summing steps keeps the wave continuous while the frequency moves. Dropping whole cycles
        // keeps phase within 0..1, as oscillator expects.
        phase += dt;
        phase -= std::floor(phase);
    }
    return c;
}

ClipData Synth::noise(float seconds, uint32_t seed, float amplitude) {
    ClipData c = silence(seconds);
    uint64_t state = seed;
    // The top 53 bits fit a double exactly; dividing by 2^52 and subtracting 1 spreads them from
    // -1 up to 1 before scaling by amplitude.
    for (float& s : c.samples)
        s = amplitude * float(double(splitMix(state) >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    return c;
}

float Synth::envelopeAt(const Adsr& env, float t, float duration) {
    auto beforeRelease = [&](float u) {
        if (u < env.attack) return env.attack > 0 ? u / env.attack : 1.0f;
        u -= env.attack;
        if (u < env.decay) return 1 - (1 - env.sustain) * (u / env.decay);
        return env.sustain;
    };
    if (t < 0 || t > duration) return 0;
    float releaseStart = std::max(0.0f, duration - env.release);
    if (t < releaseStart || env.release <= 0) return beforeRelease(t);
    // The release falls from the level reached, not from sustain: with the defaults and a 0.25 s
    // clip it starts at 0.05 s, in mid-decay, from 0.88.
    float from = beforeRelease(releaseStart);
    return from * std::max(0.0f, 1 - (t - releaseStart) / env.release);
}

ClipData Synth::envelope(ClipData clip, const Adsr& env) {
    float duration = clip.duration();
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] *= envelopeAt(env, float(i) / clip.sampleRate, duration);
    return clip;
}

ClipData Synth::lowPass(ClipData clip, float cutoffHz) {
    // Each output moves the fraction a from the previous output towards the input; 800 Hz at 8000
    // samples per second gives 1 - exp(-0.628), about 0.47.
    float a = 1 - std::exp(float(-TAU) * cutoffHz / clip.sampleRate);
    float y = 0;
    for (float& s : clip.samples) s = y += a * (s - y);
    return clip;
}

ClipData Synth::highPass(ClipData clip, float cutoffHz) {
    float a = 1 - std::exp(float(-TAU) * cutoffHz / clip.sampleRate);
    float y = 0;
    for (float& s : clip.samples) {
        y += a * (s - y);
        s -= y;
    }
    return clip;
}

ClipData Synth::biquad(ClipData clip, FilterType type, float hz, float q) {
    double nyquist = clip.sampleRate * 0.5;
    // Staying below half the sample rate keeps sin(w0), and so alpha, positive; the feedback then
    // dies away instead of growing.
    double w0 = TAU * std::clamp(double(hz), 1.0, nyquist * 0.99) / clip.sampleRate;
    double cw = std::cos(w0), alpha = std::sin(w0) / (2 * std::max(q, 0.01f));
    double b0, b1, b2;
    switch (type) {
        case FilterType::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = b0;
            break;
        default:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : clip.samples) {
        double x = s;
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        s = float(y);
    }
    return clip;
}

ClipData Synth::gain(ClipData clip, float factor) {
    for (float& s : clip.samples) s *= factor;
    return clip;
}

// Null clips are skipped, and samples are added without rate conversion or limiting. Sizing and
// adding share start(), which keeps writes in bounds: 300 samples at 0.5 s and 1000 per second
// need 800.
ClipData Synth::mix(const std::vector<ClipPart>& parts) {
    ClipData out;
    for (const ClipPart& p : parts) {
        if (p.clip) {
            out.sampleRate = p.clip->sampleRate;
            break;
        }
    }
    auto start = [&](const ClipPart& p) { return sampleCount(p.offset, out.sampleRate); };
    size_t length = 0;
    for (const ClipPart& p : parts)
        if (p.clip) length = std::max(length, start(p) + p.clip->samples.size());
    out.samples.assign(length, 0.0f);
    for (const ClipPart& p : parts) {
        if (!p.clip) continue;
        float* dst = out.samples.data() + start(p);
        for (size_t i = 0; i < p.clip->samples.size(); ++i) dst[i] += p.gain * p.clip->samples[i];
    }
    return out;
}

ClipData Synth::concat(const std::vector<const ClipData*>& clips) {
    ClipData out;
    size_t length = 0;
    for (const ClipData* c : clips) length += c ? c->samples.size() : 0;
    out.samples.reserve(length);
    bool first = true;
    for (const ClipData* c : clips) {
        if (!c) continue;
        if (first) out.sampleRate = c->sampleRate, first = false;
        out.samples.insert(out.samples.end(), c->samples.begin(), c->samples.end());
    }
    return out;
}

ClipData Synth::normalize(ClipData clip, float peak) {
    float largest = 0;
    for (float s : clip.samples) largest = std::max(largest, std::abs(s));
    return largest > 0 ? gain(std::move(clip), peak / largest) : clip;
}

ClipData Synth::fadeIn(ClipData clip, float seconds) {
    size_t n = std::min(sampleCount(seconds, clip.sampleRate), clip.samples.size());
    // Stops a step short of 1, as the next sample is already at full level: over 4 samples, 0,
    // 0.25, 0.5, 0.75.
    for (size_t i = 0; i < n; ++i) clip.samples[i] *= float(i) / n;
    return clip;
}

ClipData Synth::fadeOut(ClipData clip, float seconds) {
    size_t size = clip.samples.size();
    size_t n = std::min(sampleCount(seconds, clip.sampleRate), size);
    // The last sample reaches exactly zero.
    for (size_t i = 0; i < n; ++i) clip.samples[size - 1 - i] *= n > 1 ? float(i) / (n - 1) : 0.0f;
    return clip;
}

ClipData Synth::makeLoop(ClipData clip, float crossfade) {
    size_t n = clip.samples.size();
    // Half the clip at most, so no tail sample is overwritten before it is read. With 10 samples
    // and c = 4, keep is 6: new sample 0 is old sample 6, which followed old sample 5, now the
    // last.
    size_t c = std::min(sampleCount(crossfade, clip.sampleRate), n / 2);
    if (c == 0) return clip;
    // The head fades in under the tail: the loop's start continues exactly
    // where its new end leaves off.
    size_t keep = n - c;
    for (size_t i = 0; i < c; ++i) {
        float w = float(i) / c;
        clip.samples[i] = clip.samples[i] * w + clip.samples[keep + i] * (1 - w);
    }
    clip.samples.resize(keep);
    return clip;
}

float Synth::loopFrequency(float hz, float seconds) {
    if (seconds <= 0) return hz;
    // At least one cycle; 440.3 Hz over 0.5 s is 220.15 cycles, rounded to 220, so 440 Hz.
    return std::max(1.0f, std::round(hz * seconds)) / seconds;
}

}  // namespace engine
