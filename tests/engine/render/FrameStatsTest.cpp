/*
 * Feeds frame times and triangle counts to FrameStats and checks the summary, the ring of recent
 * frames and the JSON made from the summary. The figures start after WARM_UP frames, so most tests
 * begin with afterWarmUp(), which uses those frames up, and then add the few whose figures they
 * know.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/render/FrameStats.h"

using namespace engine;

namespace {

// Warm-up frames far slower and heavier than any counted one, so a warm-up
// frame that slipped into the figures would show in the max and the means.
FrameStats afterWarmUp() {
    FrameStats f;
    // Exactly WARM_UP frames, so the next one added is the first to count.
    for (int i = 0; i < FrameStats::WARM_UP; ++i) f.add(500, 1'000'000);
    return f;
}

TEST(FrameStats, NothingCountedDuringTheWarmUp) {
    FrameStats f = afterWarmUp();
    FrameStats::Summary s = f.summary();
    // With no frame counted the means and the rate must come out as 0, not as a division by zero.
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.maxMs, 0);
    EXPECT_EQ(s.fps, 0);
    EXPECT_EQ(s.triangles, 0);
    f.add(10, 7);
    EXPECT_EQ(f.summary().frames, 1);
    EXPECT_EQ(f.summary().maxMs, 10);
    EXPECT_EQ(f.summary().triangles, 7);
}

// Nearest rank takes the sorted value at position ceil(p * n), with no interpolation. For four
// frames p50 is the 2nd value, 20, and p90 is position ceil(3.6) = 4, so 40.
TEST(FrameStats, PercentilesByNearestRank) {
    struct Case {
        std::vector<double> ms;  // counted frames, in the order drawn
        double mean, p50, p90, p99, max;
    } table[] = {
        {{20}, 20, 20, 20, 20, 20},
        {{30, 10}, 20, 10, 30, 30, 30},
        {{40, 10, 30, 20}, 25, 20, 40, 40, 40},
    };
    for (const Case& c : table) {
        FrameStats f = afterWarmUp();
        for (double ms : c.ms) f.add(ms, 0);
        FrameStats::Summary s = f.summary();
        EXPECT_EQ(s.frames, int(c.ms.size()));
        EXPECT_DOUBLE_EQ(s.meanMs, c.mean);
        EXPECT_DOUBLE_EQ(s.fps, 1000 / c.mean);
        EXPECT_EQ(s.p50Ms, c.p50);
        EXPECT_EQ(s.p90Ms, c.p90);
        EXPECT_EQ(s.p99Ms, c.p99);
        EXPECT_EQ(s.maxMs, c.max);
    }
    // 1..1000 ms shuffled: the ranks land on whole values.
    FrameStats f = afterWarmUp();
    // 337 shares no factor with 1000, so i * 337 % 1000 takes each value from 0 to 999 once.
    for (int i = 0; i < 1000; ++i) f.add((i * 337) % 1000 + 1, 0);
    FrameStats::Summary s = f.summary();
    EXPECT_EQ(s.frames, 1000);
    EXPECT_EQ(s.p50Ms, 500);
    EXPECT_EQ(s.p90Ms, 900);
    EXPECT_EQ(s.p99Ms, 990);
    EXPECT_EQ(s.maxMs, 1000);
    EXPECT_DOUBLE_EQ(s.meanMs, 500.5);
}

TEST(FrameStats, RecentKeepsTheLastFramesForTheGraph) {
    FrameStats f;
    // Each time equals its frame number, so a value read back tells which frame it came from;
    // frames 1 to 5 must have been pushed out.
    for (int i = 1; i <= FrameStats::RECENT + 5; ++i) f.add(i, 0);
    // Oldest first from recentStart(): frames 6 .. RECENT + 5.
    int start = f.recentStart();
    for (int k = 0; k < FrameStats::RECENT; ++k)
        ASSERT_EQ(f.recent()[size_t((start + k) % FrameStats::RECENT)], float(6 + k)) << k;
}

TEST(FrameStats, JsonNamesTheFigures) {
    FrameStats f = afterWarmUp();
    f.add(10, 300);
    f.add(30, 500);
    Json j = toJson(f.summary());
    const char* keys[] = {"frames", "fps",    "mean_ms", "p50_ms",
                          "p90_ms", "p99_ms", "max_ms",  "triangles"};
    // In the order of keys. The mean of 10 and 30 ms is 20, which gives 50 frames a second; p50 is
    // the 1st of two values, and the triangles are the mean of 300 and 500.
    double values[] = {2, 50, 20, 10, 30, 30, 30, 400};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // Stops here when a key is missing, since the next line dereferences the result.
        ASSERT_TRUE(j.find(keys[i])) << keys[i];
        EXPECT_DOUBLE_EQ(j.find(keys[i])->number(), values[i]) << keys[i];
    }
}

}  // namespace
