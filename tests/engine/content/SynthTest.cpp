/*
 * Checks generated sound clips by measuring their samples. Pitch is read from zero crossings,
 * loudness from peak or root mean square, and envelopes, fades and mixes from single samples at
 * known times. Tables drive the wave shapes and the filters. The last test compares a loop's seam
 * with the roughest step inside the wave, so it needs no fixed limit for a click.
 */
#include "engine/content/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Counts sign changes among samples in [from, to). Zero counts as positive, so a wave that touches
// 0 on its way up is counted once. The default end is cut to the clip's size.
int zeroCrossings(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int n = 0;
    to = std::min(to, s.size());
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Root mean square from sample `from` to the end. `from` must be below the clip's size, or the
// division is by zero.
float rms(const ClipData& c, size_t from) {
    double sum = 0;
    for (size_t i = from; i < c.samples.size(); ++i) sum += double(c.samples[i]) * c.samples[i];
    return float(std::sqrt(sum / double(c.samples.size() - from)));
}

// Starts from silence so that the length and format come from Synth itself.
ClipData constant(float seconds, float value) {
    ClipData c = Synth::silence(seconds);
    std::fill(c.samples.begin(), c.samples.end(), value);
    return c;
}

class SynthWave : public testing::TestWithParam<Wave> {};

TEST_P(SynthWave, FourFortyHertzCrossesZeroEightHundredEightyTimesASecond) {
    ClipData c = Synth::tone(GetParam(), 440, 1, 0.8f);
    ASSERT_EQ(c.samples.size(), size_t(AUDIO_SAMPLE_RATE));
    // Each cycle crosses zero twice, 440 * 2 = 880; the margin of 2 covers crossings at the clip's
    // ends.
    EXPECT_NEAR(zeroCrossings(c.samples), 880, 2);
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.8f, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthWave,
                         testing::Values(Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle));

TEST(Synth, ExponentialSweepRisesFromStartToEndFrequency) {
    ClipData c = Synth::sweep(Wave::Sine, 200, 800, 1);
    size_t tenth = c.samples.size() / 10;
    // Around t = 0.05 s and 0.95 s the pitch is 200 * 4^t.
    EXPECT_NEAR(zeroCrossings(c.samples, 0, tenth), 2 * 0.1 * 200 * std::pow(4.0, 0.05), 3);
    // The pitch near 0.95 s is about 746 Hz, so a tenth of a second holds about 149 crossings,
    // against about 43 in the first tenth.
    EXPECT_NEAR(zeroCrossings(c.samples, 9 * tenth), 2 * 0.1 * 200 * std::pow(4.0, 0.95), 3);
}

TEST(Synth, AdsrEnvelopeShape) {
    Adsr env{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    ClipData c = Synth::envelope(constant(1, 1), env);
    // The input is a constant 1, so each sample is the envelope's own level. At 0.15 s the decay
    // from 1 to 0.5 is half done, giving 0.75. The release fills the last 0.2 s, so at 0.9 s it is
    // half done, giving 0.25.
    struct Point {
        float t, level;
    } points[] = {{0, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}};
    for (const Point& p : points)
        EXPECT_NEAR(c.samples[size_t(p.t * AUDIO_SAMPLE_RATE)], p.level, 1e-3f) << "t=" << p.t;
    EXPECT_NEAR(c.samples.back(), 0, 1e-3f);
}

// `apply` is a plain function pointer, so the table's lambdas cannot capture anything.
struct FilterCase {
    const char* name;
    ClipData (*apply)(ClipData);
    float hz;
    bool passes;
};

// A one-pole filter roughly halves the level per octave, so its low-pass stop tone sits three
// octaves out: 8000 Hz against 1000 leaves about 0.12. The biquad falls about twice as steeply, so
// 4000 Hz is far enough.
const FilterCase FILTERS[] = {
    {"onePoleLowKeepsLow", [](ClipData c) { return Synth::lowPass(c, 1000); }, 100, true},
    {"onePoleLowCutsHigh", [](ClipData c) { return Synth::lowPass(c, 1000); }, 8000, false},
    {"onePoleHighKeepsHigh", [](ClipData c) { return Synth::highPass(c, 1000); }, 10000, true},
    {"onePoleHighCutsLow", [](ClipData c) { return Synth::highPass(c, 1000); }, 50, false},
    {"biquadLowKeepsLow", [](ClipData c) { return Synth::biquad(c, FilterType::LowPass, 1000); },
     200, true},
    {"biquadLowCutsHigh", [](ClipData c) { return Synth::biquad(c, FilterType::LowPass, 1000); },
     4000, false},
    {"biquadHighCutsLow", [](ClipData c) { return Synth::biquad(c, FilterType::HighPass, 2000); },
     500, false},
    {"biquadHighKeepsHigh", [](ClipData c) { return Synth::biquad(c, FilterType::HighPass, 2000); },
     10000, true},
    {"bandKeepsCentre", [](ClipData c) { return Synth::biquad(c, FilterType::BandPass, 1000, 1); },
     1000, true},
    {"bandCutsBelow", [](ClipData c) { return Synth::biquad(c, FilterType::BandPass, 1000, 4); },
     100, false},
    {"bandCutsAbove", [](ClipData c) { return Synth::biquad(c, FilterType::BandPass, 1000, 4); },
     10000, false},
};

class SynthFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(SynthFilter, PassesOrStopsTheTone) {
    ClipData in = Synth::tone(Wave::Sine, GetParam().hz, 0.5f);
    ClipData out = GetParam().apply(in);
    // Only the second half is measured, after the filter's start-up has died away.
    size_t settled = in.samples.size() / 2;
    float ratio = rms(out, settled) / rms(in, settled);
    if (GetParam().passes) {
        EXPECT_GT(ratio, 0.85f);
    } else {
        EXPECT_LT(ratio, 0.15f);
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, SynthFilter, testing::ValuesIn(FILTERS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, NoiseIsDeterministicPerSeedAndCentred) {
    ClipData a = Synth::noise(0.5f, 42);
    EXPECT_EQ(a.samples, Synth::noise(0.5f, 42).samples);
    EXPECT_NE(a.samples, Synth::noise(0.5f, 43).samples);
    double sum = 0;
    for (float s : a.samples) {
        ASSERT_GE(s, -1);
        ASSERT_LT(s, 1);
        sum += s;
    }
    EXPECT_NEAR(sum / a.samples.size(), 0, 0.02);
    // The mean of x * x over -1..1 is 1/3, so the level is about 0.577.
    EXPECT_NEAR(rms(a, 0), 1 / std::sqrt(3.0f), 0.02f);  // uniform on -1..1
}

TEST(Synth, MixPlacesClipsAtOffsetsAndConcatAppends) {
    ClipData one = constant(0.1f, 1), half = constant(0.1f, 0.5f);
    // Each entry is clip, start time and gain. Where the clips overlap the sum is 1 + 0.5 * 2 = 2,
    // so the mix must not clamp to 1.
    ClipData m = Synth::mix({{&one, 0}, {&half, 0.05f, 2}});
    auto at = [&](const ClipData& c, float t) { return c.samples[size_t(t * AUDIO_SAMPLE_RATE)]; };
    EXPECT_NEAR(m.duration(), 0.15f, 1e-4f);
    EXPECT_FLOAT_EQ(at(m, 0.025f), 1);
    EXPECT_FLOAT_EQ(at(m, 0.075f), 2);
    EXPECT_FLOAT_EQ(at(m, 0.125f), 1);
    ClipData c = Synth::concat({&one, &half});
    EXPECT_EQ(c.samples.size(), one.samples.size() + half.samples.size());
    EXPECT_FLOAT_EQ(at(c, 0.05f), 1);
    EXPECT_FLOAT_EQ(at(c, 0.15f), 0.5f);
}

TEST(Synth, GainNormalizeAndFades) {
    ClipData c = Synth::normalize(Synth::gain(Synth::tone(Wave::Sine, 300, 0.5f), 0.1f), 0.9f);
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-5f);
    // Silence has a peak of 0, so there is nothing to scale by and it must come back unchanged.
    EXPECT_EQ(Synth::normalize(Synth::silence(0.1f)).samples, Synth::silence(0.1f).samples);

    // Each fade lasts 0.2 s, so the level is 0.5 at 0.1 s from either end and 1 between the fades.
    ClipData f = Synth::fadeOut(Synth::fadeIn(constant(1, 1), 0.2f), 0.2f);
    auto at = [&](float t) { return f.samples[size_t(t * AUDIO_SAMPLE_RATE)]; };
    EXPECT_FLOAT_EQ(f.samples.front(), 0);
    EXPECT_NEAR(at(0.1f), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(at(0.5f), 1);
    EXPECT_NEAR(at(0.9f), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(f.samples.back(), 0);
}

// A tone with a fractional number of cycles clicks when repeated; the loop
// helper makes the wrap as smooth as any other step of the wave. Smoothness is
// measured by how far each sample strays from the straight continuation of
// the two before it.
TEST(Synth, LoopWrapsWithoutAJump) {
    // Zero for three samples on a straight line; a jump makes it large.
    auto bend = [](const std::vector<float>& s, size_t i, size_t j, size_t k) {
        return std::abs(s[k] - 2 * s[j] + s[i]);
    };
    auto worstInside = [&](const std::vector<float>& s) {
        float worst = 0;
        for (size_t i = 2; i < s.size(); ++i) worst = std::max(worst, bend(s, i - 2, i - 1, i));
        return worst;
    };
    // Two triples span the seam: the last two samples with the first, and the last with the first
    // two.
    auto atWrap = [&](const std::vector<float>& s) {
        size_t n = s.size();
        return std::max(bend(s, n - 2, n - 1, 0), bend(s, n - 1, 0, 1));
    };
    ClipData raw = Synth::tone(Wave::Sine, 437, 0.3f);  // 131.1 cycles
    // Proves the raw tone does click, since otherwise the check on the loop would show nothing.
    ASSERT_GT(atWrap(raw.samples), 5 * worstInside(raw.samples));

    ClipData loop = Synth::makeLoop(raw, 0.05f);
    // The loop is shorter by the 0.05 s overlap, leaving 0.25 s of the 0.3.
    EXPECT_EQ(loop.samples.size(), raw.samples.size() - size_t(0.05f * AUDIO_SAMPLE_RATE));
    EXPECT_LE(atWrap(loop.samples), 1.5f * worstInside(raw.samples));

    float hz = Synth::loopFrequency(437, 0.3f);
    // The frequency must fit whole cycles into the clip: 131 cycles in 0.3 s is about 436.7 Hz.
    // Such frequencies lie 1 / 0.3 Hz apart, which sets the margin below.
    EXPECT_NEAR(hz * 0.3f, std::round(hz * 0.3f), 1e-3f);
    EXPECT_NEAR(hz, 437, 1 / 0.3f);
}

}  // namespace
}  // namespace engine
