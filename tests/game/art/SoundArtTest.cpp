/*
 * Holds the sound bank to one table, CASES. The parameterised test runs once per row and checks
 * that clip's length, peak, loop flag and ends; the bank test then compares the table's size and
 * names with the bank's own list. A sound added to the bank therefore needs a row here, or the
 * count fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/content/art/Sounds.h"

using namespace bendway::art;
using engine::ClipData;

namespace {

struct SoundCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    float minSeconds, maxSeconds;
    bool loop;
};

const SoundCase CASES[] = {
    {"click", 0.01f, 0.1f, false},
    {"tickSound", 0.01f, 0.1f, false},
    {"countdown", 0.15f, 0.5f, false},
    {"goNow", 0.3f, 1.0f, false},
    {"horn", 0.3f, 1.0f, false},
    {"whooshSound", 0.3f, 1.0f, false},
    {"coinCollected", 0.2f, 0.6f, false},
    {"fuelNitroCollected", 0.2f, 0.8f, false},
    {"fuelLow", 0.5f, 1.5f, false},
    {"nitroLaunch", 0.5f, 1.5f, false},
    {"checkpoint", 0.4f, 1.2f, false},
    {"playerHitsObtacles", 0.3f, 1.2f, false},
    {"blast", 0.6f, 1.6f, false},
    {"playerHitsOpponent", 0.2f, 1.0f, false},
    {"levelComplete", 1.0f, 3.0f, false},
    {"animateBadge", 0.2f, 1.0f, false},
    {"badgeHit", 0.2f, 1.0f, false},
    {"bestStar", 0.3f, 1.0f, false},
    {"unlockLevel", 0.3f, 1.2f, false},
    {"menuMusic", 10, 20, true},
    {"gameplayMusic1", 10, 20, true},
    {"gameplayMusic2", 10, 20, true},
    {"gameplayMusic3", 10, 20, true},
    {"motor", 0.5f, 2.0f, true},
    {"siren", 1.0f, 3.0f, true},
};

class SoundArt : public testing::TestWithParam<SoundCase> {};

// Reads one sample past the range, up to samples[from + count]; the call from n - 65 with 64 steps
// ends exactly on the last one, n - 1.
float meanStep(const ClipData& c, size_t from, size_t count) {
    float sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += std::abs(c.samples[i + 1] - c.samples[i]);
    return sum / count;
}

TEST_P(SoundArt, LengthLevelAndEnds) {
    const SoundCase& sc = GetParam();
    ASSERT_TRUE(hasSound(sc.name));
    EXPECT_EQ(isLoopSound(sc.name), sc.loop);
    const ClipData& c = sound(sc.name);
    EXPECT_EQ(c.sampleRate, engine::AUDIO_SAMPLE_RATE);
    EXPECT_GE(c.duration(), sc.minSeconds);
    EXPECT_LE(c.duration(), sc.maxSeconds);
    float peak = 0;
    for (float s : c.samples) {
        // Checked before the peak is taken, since std::max(peak, NaN) returns peak and would hide
        // the bad sample.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, SOUND_PEAK, 1e-4f);
    if (sc.loop) {
        // The step across the loop point is like the steps around it: no click.
        size_t n = c.samples.size();
        float seam = std::abs(c.samples.front() - c.samples.back());
        // Averages the steps on both sides of the seam. A local step of 0.02 allows a seam of 4 *
        // 0.02 + 0.01 = 0.09.
        float local = (meanStep(c, n - 65, 64) + meanStep(c, 0, 64)) * 0.5f;
        EXPECT_LE(seam, 4 * local + 0.01f);
    } else {
        // One-shots die away instead of stopping dead.
        EXPECT_LT(std::abs(c.samples.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bank, SoundArt, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundArt, BankListsExactlyTheseClips) {
    EXPECT_EQ(soundNames().size(), std::size(CASES));
    for (const SoundCase& sc : CASES) EXPECT_TRUE(hasSound(sc.name)) << sc.name;
    // The bank goes by the spelling in CASES, which lacks this name's first s in Obstacles.
    EXPECT_THROW(sound("playerHitsObstacles"), std::out_of_range);
    EXPECT_FALSE(hasSound(""));
}

TEST(SoundArt, MusicListIsTheThreeGameplayLoopsInOrder) {
    auto list = gameplayMusics();
    ASSERT_EQ(list.size(), size_t(GAMEPLAY_MUSIC_COUNT));
    EXPECT_EQ(list[0], &sound("gameplayMusic1"));
    EXPECT_EQ(list[2], &sound("gameplayMusic3"));
    EXPECT_NE(list[0]->samples.size(), list[1]->samples.size());
}

}  // namespace
