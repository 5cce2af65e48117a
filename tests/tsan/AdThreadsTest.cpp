// Built with ThreadSanitizer: the ad network's callbacks and the service
// events' lists, used from several threads at once. A data race fails the
// run (halt_on_error); the checks below catch lost or repeated changes.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "game/services/AdNetwork.h"
#include "game/services/MulticastEvent.h"

using namespace bendway;

namespace {

struct Counter {
    std::atomic<int> calls{0};
    void hit() { calls.fetch_add(1, std::memory_order_relaxed); }
    Delegate<> handler() { return Delegate<>::of<&Counter::hit>(*this); }
};

// Four threads change one event's list while two others raise it without
// pause: every raise walks a whole list, no change is lost, and the lists
// replaced under the raisers are freed only when nobody walks them.
TEST(AdThreads, EventsTakeChangesAndRaisesFromManyThreads) {
    constexpr int WRITERS = 4, RAISERS = 2, ROUNDS = 400;
    MulticastEvent<> event;
    Counter keeper;
    event.subscribe(keeper.handler());
    auto mine = std::make_unique<Counter[]>(WRITERS * ROUNDS);
    std::atomic<bool> writing{true};
    std::latch start(WRITERS + RAISERS);
    std::vector<std::thread> threads;
    for (int t = 0; t < WRITERS; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            Counter* own = &mine[t * ROUNDS];
            for (int i = 0; i < ROUNDS; ++i) {
                event.subscribe(own[i].handler());
                if (i % 2 == 1) event.unsubscribe(own[i - 1].handler());
            }
        });
    for (int t = 0; t < RAISERS; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            while (writing.load()) event.raise();
        });
    for (int t = 0; t < WRITERS; ++t) threads[t].join();
    writing = false;
    for (int t = WRITERS; t < WRITERS + RAISERS; ++t) threads[t].join();

    EXPECT_GT(keeper.calls.load(), 0);
    ASSERT_EQ(event.size(), size_t(1 + WRITERS * ROUNDS / 2));
    for (int i = 0; i < WRITERS * ROUNDS; ++i) mine[i].calls = 0;
    event.raise();
    for (int i = 0; i < WRITERS * ROUNDS; ++i) ASSERT_EQ(mine[i].calls.load(), i % 2) << i;
}

// Plays the advertising handler: its callbacks run on the network's thread,
// where it raises an event and writes the outcome the frame loop reads.
struct ThreadedListener : AdNetwork::Listener {
    MulticastEvent<>& closedEvent;
    std::atomic<int> loaded{0}, opened{0}, earned{0}, closed{0};
    explicit ThreadedListener(MulticastEvent<>& e) : closedEvent(e) {}
    void onAdEvent(AdNetwork& network, AdKind kind, AdEvent event) override {
        switch (event) {
            case AdEvent::loaded: ++loaded; break;
            case AdEvent::opening: ++opened; break;
            case AdEvent::earnedReward: ++earned; break;
            case AdEvent::closed:
                ++closed;
                closedEvent.raise();
                if (kind == AdKind::interstitial) network.destroy(kind);
                break;
        }
    }
};

// The frame loop loads, shows, watches and closes ads while other threads
// subscribe to and unsubscribe from the event the network's callbacks raise.
TEST(AdThreads, NetworkCallbacksRaiseEventsOthersChange) {
    constexpr int ADS = 300, CHURNERS = 2;
    MulticastEvent<> closedEvent;
    Counter always;
    closedEvent.subscribe(always.handler());
    ThreadedListener listener(closedEvent);
    std::atomic<bool> running{true};
    std::vector<std::thread> churn;
    auto counters = std::make_unique<Counter[]>(CHURNERS);
    for (int t = 0; t < CHURNERS; ++t)
        churn.emplace_back([&, t] {
            while (running.load()) {
                closedEvent.subscribe(counters[t].handler());
                closedEvent.unsubscribe(counters[t].handler());
            }
        });
    {
        AdNetwork network(listener);
        for (int i = 0; i < ADS; ++i) {
            AdKind kind = i % 2 ? AdKind::rewarded : AdKind::interstitial;
            network.load(kind);
            network.load(AdKind::banner);
            network.settle();
            ASSERT_TRUE(network.isLoaded(kind)) << i;
            ASSERT_TRUE(network.show(kind)) << i;
            ASSERT_FALSE(network.show(kind)) << "a shown ad is used up";
            if (i % 4 == 1) network.earnReward();
            network.close();
        }
        network.settle();
    }
    running = false;
    for (auto& t : churn) t.join();

    EXPECT_EQ(listener.opened.load(), ADS);
    EXPECT_EQ(listener.closed.load(), ADS);
    EXPECT_EQ(listener.earned.load(), ADS / 4);
    EXPECT_EQ(always.calls.load(), ADS);
    EXPECT_EQ(closedEvent.size(), 1u);
}

}  // namespace
