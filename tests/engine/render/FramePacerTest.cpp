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

}  // namespace
