#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/services/MulticastEvent.h"

using namespace bendway;

namespace {

struct Recorder {
    std::string* trace;
    char mark;
    void hit() { *trace += mark; }
};

TEST(MulticastEvent, CallsInOrderAndRemovesTheLastEqualHandler) {
    MulticastEvent<> event;
    event.raise();  // nobody listening: nothing happens

    std::string trace;
    Recorder a{&trace, 'a'}, b{&trace, 'b'}, c{&trace, 'c'};
    auto da = Delegate<>::of<&Recorder::hit>(a);
    auto db = Delegate<>::of<&Recorder::hit>(b);
    event.subscribe(da);
    event.subscribe(db);
    event.subscribe(da);
    event.raise();
    EXPECT_EQ(trace, "aba");

    // The last a goes, not the first; removing one never subscribed changes nothing.
    event.unsubscribe(da);
    event.unsubscribe(Delegate<>::of<&Recorder::hit>(c));
    trace.clear();
    event.raise();
    EXPECT_EQ(trace, "ab");

    event.unsubscribe(da);
    event.unsubscribe(da);
    trace.clear();
    event.raise();
    EXPECT_EQ(trace, "b");
    EXPECT_EQ(event.size(), 1u);
}

int freeCalls = 0;
void countFreeCall() {
    ++freeCalls;
}

TEST(MulticastEvent, FreeFunctionsAndMethodsOfOneObjectAreDistinctHandlers) {
    freeCalls = 0;
    struct Two {
        int x = 0, y = 0;
        void first() { ++x; }
        void second() { ++y; }
    } two;
    MulticastEvent<> event;
    event.subscribe(Delegate<>::of<&Two::first>(two));
    event.subscribe(Delegate<>::of<&Two::second>(two));
    event.subscribe(Delegate<>::of<&countFreeCall>());
    event.unsubscribe(Delegate<>::of<&Two::first>(two));
    event.raise();
    EXPECT_EQ(two.x, 0);
    EXPECT_EQ(two.y, 1);
    EXPECT_EQ(freeCalls, 1);
}

TEST(MulticastEvent, PassesArguments) {
    struct Sum {
        int total = 0;
        void add(int a, int b) { total += a * 10 + b; }
    } sum;
    MulticastEvent<int, int> event;
    event.subscribe(Delegate<int, int>::of<&Sum::add>(sum));
    event.raise(3, 4);
    EXPECT_EQ(sum.total, 34);
}

// A raise calls the handlers it started with: one leaving during its own call,
// one removed by an earlier handler and one added mid-raise all behave for the
// next raise, and nothing is skipped or repeated in this one.
TEST(MulticastEvent, HandlersMayChangeTheListDuringARaise) {
    MulticastEvent<> event;
    std::string trace;
    struct Leaver {
        MulticastEvent<>* event;
        std::string* trace;
        char mark;
        Recorder* added = nullptr;
        Leaver* removes = nullptr;
        void hit() {
            *trace += mark;
            event->unsubscribe(Delegate<>::of<&Leaver::hit>(*this));
            if (removes) event->unsubscribe(Delegate<>::of<&Leaver::hit>(*removes));
            if (added) event->subscribe(Delegate<>::of<&Recorder::hit>(*added));
        }
    };
    Recorder late{&trace, 'n'}, stay{&trace, 's'};
    Leaver third{&event, &trace, 'c'};
    Leaver first{&event, &trace, 'a', &late, &third};
    event.subscribe(Delegate<>::of<&Leaver::hit>(first));
    event.subscribe(Delegate<>::of<&Recorder::hit>(stay));
    event.subscribe(Delegate<>::of<&Leaver::hit>(third));

    event.raise();
    EXPECT_EQ(trace, "asc");
    trace.clear();
    event.raise();
    EXPECT_EQ(trace, "sn");
    EXPECT_EQ(event.size(), 2u);
}

// Two threads subscribe and unsubscribe at once while raising: no change may
// be lost, so exactly the handlers each thread kept remain, once each.
TEST(MulticastEvent, ConcurrentChangesAreNeverLost) {
    constexpr int PER_THREAD = 600;
    struct Counter {
        std::atomic<int> calls{0};
        void hit() { calls.fetch_add(1, std::memory_order_relaxed); }
    };
    auto counters = std::make_unique<Counter[]>(2 * PER_THREAD);
    MulticastEvent<> event;
    std::latch start(2);
    auto work = [&](Counter* mine) {
        start.arrive_and_wait();
        for (int i = 0; i < PER_THREAD; ++i) {
            event.subscribe(Delegate<>::of<&Counter::hit>(mine[i]));
            // Keep the odd ones: each odd subscription removes the even one before it.
            if (i % 2 == 1) event.unsubscribe(Delegate<>::of<&Counter::hit>(mine[i - 1]));
            if (i % 32 == 0) event.raise();
        }
    };
    std::thread one(work, &counters[0]);
    std::thread two(work, &counters[PER_THREAD]);
    one.join();
    two.join();

    ASSERT_EQ(event.size(), size_t(PER_THREAD));
    for (int i = 0; i < 2 * PER_THREAD; ++i) counters[i].calls = 0;
    event.raise();
    for (int i = 0; i < 2 * PER_THREAD; ++i)
        ASSERT_EQ(counters[i].calls.load(), i % 2) << "handler " << i;
}

}  // namespace
