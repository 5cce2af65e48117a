/*
 * Checks how sequences, which are coroutines owned by a Behaviour, and deferred calls advance with
 * the world's steps. startSequence() runs a body at once up to its first wait, and later steps
 * resume it when the wait is due; the tests count those steps, at 60 to a second. They also cover
 * the ways a sequence ends: running out, being stopped, throwing, using an emptied handle or
 * losing its active owner. Results come back through pointers and captured references, so the
 * locals behind them must live for as long as a sequence may still resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/seq/Scheduler.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

// Sets a flag when the sequence frame is destroyed, so tests see cleanup.
struct Guard {
    // Not owned; the flag must outlive the sequence frame, because the destructor writes through
    // it.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

struct SequenceTest : ::testing::Test {
    World world;
    Host& host = world.createObject("host").addComponent<Host>();
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

// Records the frame in which the wait ended. The pointers are copied into the coroutine frame, but
// what they point to is not.
Seq waitThenMark(double seconds, int64_t* frame, const Time* t) {
    co_await wait(seconds);
    *frame = t->frameCount;
}

// Builds a chain of depth + 1 sequences, each waiting on the next; only the innermost one counts,
// so *leaves grows by one whatever the depth.
Seq nested(int depth, int* leaves) {
    if (depth == 0) {
        ++*leaves;
        co_return;
    }
    co_await nested(depth - 1, leaves);
}

Seq leaf(int* count) {
    ++*count;
    co_return;
}

Seq manyInARow(int n, int* count) {
    for (int i = 0; i < n; ++i) co_await leaf(count);
}

}  // namespace

TEST_F(SequenceTest, WaitsAreExactInSteps) {
    world.step();  // started inside step 1, as scripts do
    const double cases[] = {0.5, 1.0 / 60, 0.0, 2.0};
    // Seconds times 60, but at least one step: a wait of 0 still resumes in the next step, not at
    // once.
    const int64_t expectedAfter[] = {30, 1, 1, 120};
    for (size_t k = 0; k < std::size(cases); ++k) {
        int64_t resumed = -1;
        int64_t began = world.time().frameCount;
        host.startSequence(waitThenMark(cases[k], &resumed, &world.time()));
        // Stops one step short to prove that the wait does not end early; the single step after it
        // must then end it.
        steps(int(expectedAfter[k]) - 1);
        EXPECT_EQ(resumed, -1) << cases[k];
        world.step();
        EXPECT_EQ(resumed - began, expectedAfter[k]) << cases[k];
    }
}

TEST_F(SequenceTest, RunsAtOnceUntilTheFirstWaitAndSubSequencesRunInline) {
    std::vector<int> trace;
    auto sub = [&]() -> Seq {
        trace.push_back(2);
        co_await nextFrame();
        trace.push_back(4);
    };
    // Named lambdas rather than temporaries: a coroutine reads its captures through the closure
    // object, which must still exist when the body resumes.
    auto top = [&]() -> Seq {
        trace.push_back(1);
        co_await sub();
        trace.push_back(5);
    };
    host.startSequence(top());
    trace.push_back(3);
    world.step();
    // 1 and 2 are pushed inside startSequence(), and 3 once it returns at the wait. The step then
    // resumes sub, and its end carries straight on into top, so 4 and 5 fall in the same step.
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(world.scheduler().count(), 0u);
}

TEST_F(SequenceTest, StopByHandleStopAllAndRestart) {
    int ticks = 0;
    auto ticker = [&]() -> Seq {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    SeqHandle a = host.startSequence(ticker());
    host.startSequence(ticker());
    world.step();
    // Each ticker counts once on starting and once in the step: 2 + 2. With one stopped, the next
    // step adds only 1.
    EXPECT_EQ(ticks, 4);
    host.stopSequence(a);
    world.step();
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(world.scheduler().isRunning(a));
    host.stopAllSequences();
    world.step();
    EXPECT_EQ(ticks, 5);
    host.startSequence(ticker());
    world.step();
    // 5 before, plus 1 on starting and 1 in the step: stopping all sequences does not bar the
    // owner from new ones.
    EXPECT_EQ(ticks, 7);
}

TEST_F(SequenceTest, OwnerDestroyedOrDeactivatedMidWaitEndsTheSequence) {
    for (bool destroyIt : {true, false}) {
        SCOPED_TRACE(destroyIt ? "destroyed" : "deactivated");
        auto& g = world.createObject("owner");
        auto& owner = g.addComponent<Host>();
        bool destroyed = false, resumed = false;
        auto body = [&]() -> Seq {
            Guard guard{&destroyed};
            co_await wait(0.1);
            resumed = true;
        };
        owner.startSequence(body());
        if (destroyIt)
            world.destroy(&g);
        else
            g.setActive(false);
        // The wait would end after 6 steps, so 20 leave ample room for a wrong resume to show.
        steps(20);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(resumed);
        if (!destroyIt) {
            // Deactivation ends a sequence for good; waking the owner does not bring it back.
            g.setActive(true);
            steps(20);
            EXPECT_FALSE(resumed);
            // An empty Seq is refused even though the owner is active again.
            EXPECT_FALSE(owner.startSequence(Seq()));
        }
    }
}

TEST_F(SequenceTest, InactiveOwnerCannotStartASequence) {
    host.gameObject().setActive(false);
    int leaves = 0;
    EXPECT_FALSE(host.startSequence(nested(1, &leaves)));
    // Creating a Seq runs none of its body; otherwise the leaf would have counted before the start
    // was refused.
    EXPECT_EQ(leaves, 0);
}

TEST_F(SequenceTest, DeepAndLongChainsDoNotGrowTheStack) {
    int leaves = 0;
    // Nothing in the chain waits, so all of it runs and unwinds inside this call. If each level
    // resumed the next by an ordinary nested call, 100000 of them could exhaust the stack.
    host.startSequence(nested(100000, &leaves));
    EXPECT_EQ(leaves, 1);
    int count = 0;
    host.startSequence(manyInARow(100000, &count));
    EXPECT_EQ(count, 100000);
}

TEST_F(SequenceTest, GameTimeWaitsFreezeWhenPausedRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto gameWait = [&]() -> Seq {
        co_await wait(0.25);
        game = true;
    };
    auto realWait = [&]() -> Seq {
        co_await waitRealtime(0.25);
        real = true;
    };
    host.startSequence(gameWait());
    host.startSequence(realWait());
    world.time().timeScale = 0;
    // 30 steps are 0.5 s of unscaled time, twice the real-time wait, while game time stands still.
    steps(30);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    world.time().timeScale = 1;
    // 15 steps are exactly the 0.25 s of game time that the frozen wait still had in full.
    steps(15);
    EXPECT_TRUE(game);
}

TEST_F(SequenceTest, DeferredCallsRunWhenDueAndCanBeCancelled) {
    std::vector<int64_t> at;
    host.invoke([&] { at.push_back(world.time().frameCount); }, 0);
    host.invoke([&] { at.push_back(world.time().frameCount); }, 0.5f);
    host.invoke([&] { at.push_back(-1); }, 0.2f);
    EXPECT_TRUE(host.isInvoking());
    world.step();
    // Six steps have now run: the call with delay 0 came in the first, while those due after 12
    // and 30 steps are still pending and get cancelled.
    steps(5);
    host.cancelInvokes();
    steps(60);
    EXPECT_EQ(at, (std::vector<int64_t>{1}));
    EXPECT_FALSE(host.isInvoking());

    host.invoke([&] { at.push_back(world.time().frameCount); }, 0.5f);
    int64_t from = world.time().frameCount;
    steps(40);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1] - from, 30);
}

TEST_F(SequenceTest, DeferredCallsSurviveDeactivationButNotDestruction) {
    int calls = 0;
    host.invoke([&] { ++calls; }, 0.1f);
    host.gameObject().setActive(false);
    steps(10);
    // Unlike a sequence, a pending call outlives its owner's deactivation and still runs, after 6
    // steps.
    EXPECT_EQ(calls, 1);
    host.gameObject().setActive(true);
    host.invoke([&] { ++calls; }, 0.1f);
    world.destroy(&host.gameObject());
    steps(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ErrorsInsideASequenceReachTheCaller) {
    auto bad = []() -> Seq {
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    host.startSequence(bad());
    EXPECT_THROW(world.step(), std::runtime_error);
    // The failed sequence is removed even though its exception leaves step().
    EXPECT_EQ(world.scheduler().count(), 0u);
}

// A handle held across a wait whose target went meanwhile: using it ends the
// sequence cleanly (its parent too), the step goes on, and outside a
// sequence the same use is an error rather than a null dereference.
TEST_F(SequenceTest, UsingAHandleEmptiedDuringAWaitEndsTheSequence) {
    struct Car : Behaviour {
        int laps = 0;
    };
    auto& car = world.createObject("car").addComponent<Car>();
    Ref<Car> held = car;
    bool destroyed = false, inner = false, outer = false;
    auto use = [&]() -> Seq {
        co_await wait(0.1);
        held->laps = 1;
        inner = true;
    };
    auto body = [&]() -> Seq {
        Guard guard{&destroyed};
        co_await use();
        outer = true;
    };
    host.startSequence(body());
    world.destroy(&car.gameObject());
    int64_t after = -1;
    // Waits 12 steps, past the 6 after which the other sequence fails, so it shows that the
    // failure harms no neighbour.
    host.startSequence(waitThenMark(0.2, &after, &world.time()));
    EXPECT_NO_THROW(steps(20));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(outer);
    EXPECT_GT(after, 0) << "the other sequence runs on";
    EXPECT_EQ(world.scheduler().count(), 0u);
    EXPECT_THROW(held->laps = 2, EmptyRef);
    EXPECT_THROW((void)*held, EmptyRef);
}
