#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

using namespace engine;

namespace {

struct FakeClock {
    double now = 100;
    double slept = 0;
    FramePacer pacer{[this] { return now; },
                     [this](double s) {
                         slept += s;
                         now += s;
                     }};
};

TEST(FramePacer, StepsDueForElapsedTime) {
    constexpr double S = FramePacer::STEP;
    struct Case {
        double elapsed;
        int steps;
    } table[] = {
        {0, 1},  // the first frame runs at once
        {S, 1},     {S / 2, 0},   {S / 2, 1},
        {3 * S, 3}, {0.7 * S, 0}, {0.7 * S, 1},  // the remainder carries over
        {0.5, 5},                                // a long stall: five steps, the rest dropped
        {S, 1},     {0, 0},       {-1, 0},       // a clock going back owes nothing
        {S, 1},
    };
    FakeClock c;
    int row = 0;
    for (auto t : table) {
        c.now += t.elapsed;
        EXPECT_EQ(c.pacer.stepsDue(), t.steps) << "row " << row;
        ++row;
    }
    EXPECT_GT(c.pacer.droppedSteps(), 20);
}

TEST(FramePacer, FastDisplaysNeverRunLogicFasterThan60Hz) {
    for (double hz : {60.0, 75.0, 144.0, 240.0, 1000.0}) {
        FakeClock c;
        int steps = c.pacer.stepsDue();
        for (int frame = 0; frame < int(hz * 10); ++frame) {
            c.now += 1 / hz;
            steps += c.pacer.stepsDue();
        }
        EXPECT_NEAR(steps, 601, 1) << hz << " Hz";
    }
}

TEST(FramePacer, SlowFramesCatchUpToRealTimeUntilTooSlow) {
    struct Case {
        double frameSeconds;
        int stepsPerFrame;
    } table[] = {{1 / 30.0, 2}, {1 / 20.0, 3}, {1 / 12.0, 5}, {1 / 5.0, 5}};
    for (auto t : table) {
        FakeClock c;
        c.pacer.stepsDue();
        c.now += t.frameSeconds;
        c.pacer.stepsDue();  // settle rounding
        for (int i = 0; i < 10; ++i) {
            c.now += t.frameSeconds;
            EXPECT_NEAR(c.pacer.stepsDue(), t.stepsPerFrame, 1) << t.frameSeconds;
        }
    }
}

TEST(FramePacer, WaitsExactlyUntilTheNextStep) {
    FakeClock c;
    c.pacer.stepsDue();
    c.now += FramePacer::STEP / 4;
    EXPECT_EQ(c.pacer.stepsDue(), 0);
    c.pacer.waitForNextStep();
    EXPECT_NEAR(c.slept, FramePacer::STEP * 3 / 4, 1e-9);
    EXPECT_EQ(c.pacer.stepsDue(), 1);
    c.slept = 0;
    c.now += 2 * FramePacer::STEP;
    c.pacer.waitForNextStep();
    EXPECT_EQ(c.slept, 0) << "no wait when a step is already due";
}

// The windowed loop as it runs when the display refuses vsync (Xvfb): a swap
// returns at once, so only the pacer's own sleeps keep the frames apart.
TEST(FramePacer, FrameCapHoldsWithVsyncRefused) {
    struct Case {
        int cap;
        double drawSeconds;
        int frames, steps;  // over ten seconds
    } table[] = {
        {30, 0.001, 300, 600},  {60, 0.001, 600, 600}, {120, 0.001, 600, 600},
        {0, 0.001, 600, 600},   // no cap: the steps' 60 Hz still bounds the frames
        {30, 0.025, 300, 600},  // a frame under the cap's period keeps the cap
        {60, 0.025, 400, 600},  // slower than the cap: steps catch up, frames drop
        {120, 0.0001, 600, 600},
    };
    for (const Case& t : table) {
        FakeClock c;
        c.pacer.setFrameCap(t.cap);
        int frames = 0, steps = 0, passes = 0;
        double end = c.now + 10;
        while (c.now < end) {
            ++passes;
            int due = c.pacer.stepsDue();
            if (due == 0) {
                c.pacer.waitForNextStep();
                continue;
            }
            steps += due;
            ++frames;
            c.now += t.drawSeconds;
        }
        EXPECT_NEAR(frames, t.frames, 2) << "cap " << t.cap << ", draw " << t.drawSeconds;
        EXPECT_NEAR(steps, t.steps, 2) << "cap " << t.cap << ", draw " << t.drawSeconds;
        // Every pass draws or sleeps: the loop never spins on the clock.
        EXPECT_LE(passes, 2 * frames + 2) << "cap " << t.cap;
        EXPECT_EQ(c.pacer.droppedSteps(), 0);
    }
}

TEST(FramePacer, ChangingTheCapTakesEffectFromTheNextFrame) {
    FakeClock c;
    c.pacer.setFrameCap(30);
    EXPECT_EQ(c.pacer.stepsDue(), 1);
    c.now += FramePacer::STEP;
    EXPECT_EQ(c.pacer.stepsDue(), 0) << "half way to the next 30 Hz frame";
    c.pacer.setFrameCap(0);
    c.now += FramePacer::STEP / 2;
    EXPECT_EQ(c.pacer.stepsDue(), 1) << "the owed step runs once nothing holds it";
    c.pacer.setFrameCap(60);
    c.now += FramePacer::STEP;
    EXPECT_EQ(c.pacer.stepsDue(), 1);
}

}  // namespace
