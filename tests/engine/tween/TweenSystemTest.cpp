/*
 * Checks tweens that move, scale, rotate and shake objects as the world steps, 60 steps to a
 * second. A test starts a tween with its target and options, runs a counted number of steps, and
 * compares the transform, the completion calls and the number of live tweens. Stopping, pausing,
 * replacing, destroying and deactivating are put in mid-run to show which of them end a tween and
 * which only hold it. Some tests go through the static Tween calls, which act on the same tweens
 * as the world's TweenSystem.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Degrees between two angles the short way round.
float angleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

struct TweenSystemTest : ::testing::Test {
    World world;
    TweenSystem& tweens = world.tweens();
    GameObject& box = world.createObject("box");
    // Raised by each tween made with linear(); tests that loop over cases must reset it for each
    // one.
    int completions = 0;

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Linear easing makes progress proportional to the steps run, so the expected values can be
    // worked out directly.
    TweenOptions linear(float duration, float delay = 0) {
        return {
            .duration = duration, .delay = delay, .ease = EaseType::Linear, .onComplete = [this] {
                ++completions;
            }};
    }
};

}  // namespace

TEST_F(TweenSystemTest, MoveWaitsForItsDelayThenLandsOnTargetOnTheLastStep) {
    tweens.moveTo(box, {10, 0, 0}, linear(1, 0.5f));
    steps(15);
    EXPECT_EQ(box.transform().position(), Vec3(0, 0, 0));
    // The start is read when the delay ends, not when the tween is made.
    box.transform().setPosition({2, 0, 0});
    steps(15);  // 0.5 s: begins
    expectNear(box.transform().position(), {2, 0, 0});
    steps(30);
    // Half of the way from 2 to 10. A start read when the tween was made would give 5 instead.
    expectNear(box.transform().position(), {6, 0, 0});
    steps(29);
    EXPECT_LT(box.transform().position().x, 10);
    EXPECT_EQ(completions, 0);
    steps(1);  // 1.5 s
    // Compared exactly: the last step must land on the target itself, not on a rounded blend
    // towards it.
    EXPECT_EQ(box.transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    steps(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.count(box), 0);
}

TEST_F(TweenSystemTest, EndsWithItsCallOnlyWhenItRunsToTheEnd) {
    enum class Interrupt { None, Stop, Destroy };
    struct Case {
        const char* name;
        Interrupt interrupt;
        int calls;
    };
    for (const Case& c : {Case{"runs out", Interrupt::None, 1}, Case{"stopped", Interrupt::Stop, 0},
                          Case{"object destroyed", Interrupt::Destroy, 0}}) {
        SCOPED_TRACE(c.name);
        completions = 0;
        GameObject& o = world.createObject("o");
        tweens.scaleTo(o, {2, 2, 2}, linear(0.5f));
        steps(10);
        if (c.interrupt == Interrupt::Stop) tweens.stop(o);
        if (c.interrupt == Interrupt::Destroy) world.destroy(&o);
        steps(40);
        EXPECT_EQ(completions, c.calls);
        EXPECT_EQ(tweens.count(), 0);
        // Stopping leaves the object where it was: 10 of 30 steps from scale 1 to 2 give 1.333,
        // and the 40 steps after that change nothing.
        if (c.interrupt == Interrupt::Stop)
            expectNear(o.transform().localScale(), Vec3(1 + 10 / 30.0f));
    }
}

TEST_F(TweenSystemTest, CountsWaitingRunningAndPausedTweensPerObject) {
    GameObject& other = world.createObject("other");
    tweens.moveTo(box, {1, 0, 0}, linear(1));
    // The delay of 5 s keeps this tween waiting throughout, and it counts all the same.
    tweens.scaleTo(box, {2, 2, 2}, linear(1, 5));
    tweens.rotateBy(other, {0, 0, 1}, linear(1));
    EXPECT_EQ(tweens.count(box), 2);
    EXPECT_EQ(Tween::count(other), 1);
    steps(1);
    tweens.pauseAll();
    EXPECT_EQ(tweens.count(box), 2);
    // Stopping works on paused tweens too, and leaves the other object's tween alone.
    tweens.stop(box);
    EXPECT_EQ(tweens.count(box), 0);
    EXPECT_EQ(tweens.count(other), 1);
    EXPECT_EQ(tweens.count(), 1);
}

TEST_F(TweenSystemTest, PausedOrInactiveTweensHoldAndCarryOnWhereTheyLeftOff) {
    for (bool byPause : {true, false}) {
        SCOPED_TRACE(byPause ? "pause all" : "object inactive");
        GameObject& o = world.createObject("o");
        completions = 0;
        tweens.moveTo(o, {60, 0, 0}, linear(1));
        steps(30);
        byPause ? tweens.pauseAll() : o.setActive(false);
        // Made while the others are paused: runs all the same.
        GameObject& fresh = world.createObject("fresh");
        // It has no completion call, so completions counts only the held tween.
        tweens.moveTo(fresh, {1, 0, 0}, {.duration = 0.5f});
        steps(40);
        // Held at 30 of 60 steps, so x stays at 30 through the 40 steps that let the fresh tween
        // finish.
        expectNear(o.transform().position(), {30, 0, 0});
        EXPECT_EQ(tweens.count(o), 1);
        EXPECT_EQ(fresh.transform().position(), Vec3(1, 0, 0));
        byPause ? tweens.resumeAll() : o.setActive(true);
        // The first 30 steps still count: 29 more bring it to step 59, and the next one finishes
        // it.
        steps(29);
        EXPECT_EQ(completions, 0);
        steps(1);
        EXPECT_EQ(o.transform().position(), Vec3(60, 0, 0));
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenSystemTest, IgnoringTheTimeScaleRunsThroughAFrozenGame) {
    GameObject& menu = world.createObject("menu");
    tweens.moveTo(box, {1, 0, 0}, linear(1));
    TweenOptions real = linear(1);
    real.ignoreTimeScale = true;
    tweens.moveTo(menu, {1, 0, 0}, real);
    world.time().timeScale = 0;
    steps(60);
    EXPECT_EQ(box.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(menu.transform().position(), Vec3(1, 0, 0));
    world.time().timeScale = 0.5f;
    steps(60);
    // 60 steps at half speed are 0.5 s of game time. The frozen steps added nothing, so the move
    // is half done.
    expectNear(box.transform().position(), {0.5f, 0, 0});
}

TEST_F(TweenSystemTest, RotateToTakesTheShortWayOnEachAxis) {
    struct Case {
        int axis;
        float from, to;
    };
    for (const Case& c : {Case{0, 350, 10}, Case{1, 350, 10}, Case{2, 350, 10}, Case{1, 10, 350},
                          Case{2, 300, 40}}) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << ": " << c.from << " -> " << c.to);
        GameObject& o = world.createObject("o");
        Vec3 start(0), target(0);
        start[c.axis] = c.from;
        target[c.axis] = c.to;
        o.transform().setEulerAngles(start);
        tweens.rotateTo(o, target, linear(1));
        // The way round through 0: from 350 to 10 it is -340 + 360 = 20, and from 10 to 350 it is
        // 340 - 360 = -20. The direct difference is used only when this one is not under 180.
        const float sweep = c.to - c.from + (c.to < c.from ? 360.0f : -360.0f);
        const float span = std::abs(sweep) < 180 ? sweep : c.to - c.from;
        for (int quarter = 1; quarter <= 4; ++quarter) {
            steps(15);
            Vec3 e = o.transform().eulerAngles();
            // Compared as a gap because the expected angle may pass 360 while the one read back
            // wraps: halfway from 350 to 10 it is 360.
            EXPECT_LT(angleGap(e[c.axis], c.from + span * quarter / 4), 1e-2f) << quarter;
            EXPECT_LT(angleGap(e[(c.axis + 1) % 3], 0), 1e-2f);
            EXPECT_LT(angleGap(e[(c.axis + 2) % 3], 0), 1e-2f);
        }
    }
}

TEST_F(TweenSystemTest, RotateByTurnsFullCirclesAlongTheEase) {
    box.transform().setLocalEulerAngles({0, 30, 0});
    const Quat start = box.transform().localRotation();
    // The amount is in whole turns, so 1 is 360 degrees. A full circle ends where it began, so
    // blending between the start and end rotations would not turn the object at all.
    tweens.rotateBy(box, {0, 0, 1}, {.duration = 0.5f, .ease = EaseType::OutSine, .local = true});
    steps(15);
    // Half the time, sin(pi/4) of the turn, about the object's own z.
    Quat turned = glm::inverse(start) * box.transform().localRotation();
    EXPECT_NEAR(quatToEuler(turned).z, 0.70710678f * 360, 0.05f);
    steps(15);
    // The absolute value is needed because a quaternion and its negative are the same rotation,
    // and a full turn may end on either.
    EXPECT_NEAR(std::abs(glm::dot(box.transform().localRotation(), start)), 1, 1e-6f);
    EXPECT_EQ(tweens.count(box), 0);
}

TEST_F(TweenSystemTest, ShakesWanderWithinAShrinkingReachAndEndExactlyAtTheStart) {
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "world");
        GameObject& parent = world.createObject("parent");
        // The quarter turn makes the parent's axes differ from the world's, so a shake applied in
        // the wrong space would show up in z, where the amount is 0.
        parent.transform().setEulerAngles({0, 90, 0});
        GameObject& o = world.createObject("o", &parent.transform());
        o.transform().setLocalPosition({1, 2, 3});
        o.transform().setLocalEulerAngles({10, 20, 30});
        const Vec3 startPosition = o.transform().position();
        const Quat startRotation = o.transform().rotation();
        const Vec3 amount(0.25f, 0.2f, 0);
        tweens.shakePosition(o, amount, {.duration = 0.5f, .local = local});
        tweens.shakeRotation(o, {1, 2.5f, 1}, {.duration = 0.5f, .local = local});
        float biggest = 0;
        // Runs 29 of the 30 steps; the last one is taken apart, as it must restore the start.
        for (int i = 1; i < 30; ++i) {
            world.step();
            Vec3 offset = local ? o.transform().localPosition() - Vec3(1, 2, 3)
                                : o.transform().position() - startPosition;
            // The allowed reach shrinks in a straight line to 0: at step 15 it is half, so x may
            // be off by 0.125 at most, plus a small tolerance.
            const float reach = 1 - i / 30.0f + 1e-4f;
            EXPECT_LE(std::abs(offset.x), amount.x * reach);
            EXPECT_LE(std::abs(offset.y), amount.y * reach);
            EXPECT_NEAR(offset.z, 0, 1e-5f);
            biggest = std::max(biggest, std::abs(offset.x));
        }
        // Without this, a shake that never moved the object would pass each limit above.
        EXPECT_GT(biggest, 0.05f);
        world.step();
        expectNear(o.transform().position(), startPosition, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), startRotation)), 1, 1e-6f);
        EXPECT_EQ(tweens.count(o), 0);
    }
}

TEST_F(TweenSystemTest, MovesInWorldOrLocalSpaceUnderAMovingParent) {
    struct Case {
        bool local;
        Vec3 endWorld;
    };
    // The parent jumps from 100 to 200 halfway. A world move still ends at 10, while a local one
    // ends 10 from the parent, at 210.
    for (const Case& c : {Case{false, {10, 0, 0}}, Case{true, {210, 0, 0}}}) {
        SCOPED_TRACE(c.local ? "local" : "world");
        GameObject& parent = world.createObject("parent");
        parent.transform().setPosition({100, 0, 0});
        GameObject& o = world.createObject("o", &parent.transform());
        tweens.moveTo(o, {10, 0, 0}, {.duration = 1, .local = c.local});
        steps(30);
        parent.transform().setPosition({200, 0, 0});
        steps(30);
        expectNear(o.transform().position(), c.endWorld);
    }
}

TEST_F(TweenSystemTest, NewerTweenOfTheSameKindReplacesTheRunningOneQuietly) {
    tweens.scaleTo(box, {3, 3, 3}, linear(1));
    tweens.moveTo(box, {1, 0, 0}, linear(1));
    steps(30);
    // Replaces only the scale; the move is another kind of tween and runs on.
    tweens.scaleTo(box, {0.5f, 0.5f, 0.5f}, linear(0.5f));
    steps(30);
    EXPECT_EQ(box.transform().localScale(), Vec3(0.5f));
    EXPECT_EQ(box.transform().position(), Vec3(1, 0, 0));
    // One call from the move and one from the new scale. The old scale would also have ended at
    // this step, so a third call would show up here.
    EXPECT_EQ(completions, 2);  // the replaced scale never completes
    steps(30);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenSystemTest, CompletionCallMayStopAndStartTweensOnItsObject) {
    // A pulse: grow, then from the completion call settle back.
    Tween::scaleTo(box, {2, 2, 2}, {.duration = 0.1f, .ease = EaseType::InSine, .onComplete = [&] {
                                        // Stops first and starts afterwards; the other way round,
                                        // this would remove the tween just made. The finishing
                                        // tween's own call must be able to do both while the
                                        // system is still stepping.
                                        Tween::stop(box);
                                        Tween::scaleTo(box, {1, 1, 1},
                                                       {.duration = 0.1f,
                                                        .ease = EaseType::OutBack,
                                                        .onComplete = [&] { ++completions; }});
                                    }});
    steps(6);
    // The grow ends on step 6. The tween started from its call is already counted but has not yet
    // changed the scale.
    EXPECT_EQ(box.transform().localScale(), Vec3(2));
    EXPECT_EQ(Tween::count(box), 1);
    steps(5);
    // At 5/6 of the time the curve is at about 1.035, so going from 2 to 1 the scale is about
    // 0.965.
    EXPECT_LT(box.transform().localScale().x, 1);  // out-back overshoots, then settles
    steps(1);
    EXPECT_EQ(box.transform().localScale(), Vec3(1));
    EXPECT_EQ(completions, 1);
}
