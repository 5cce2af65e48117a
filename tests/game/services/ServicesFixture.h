// A headless world with the service bridge's statics reset and its log
// captured; every test leaves the bridge's events as it found them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"

namespace bendway::test {

struct ServicesFixture : ::testing::Test {
    engine::World world;
    std::vector<std::string> logLines;

    void SetUp() override {
        world.log().enabled = true;
        world.log().sink = [this](std::string_view line) { logLines.emplace_back(line); };
        ServiceBridge::isAdsRemovedVal = 0;
        ServiceBridge::IS_ADS_REMOVED.clear();
        ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
        ServiceBridge::requestType = 0;
        ServiceBridge::requestNumber = 0;
        ServiceBridge::requestedObjRef = nullptr;
        ServiceBridge::vehicleNum = 0;
    }

    void TearDown() override {
        // Scripts unsubscribe when destroyed; a leftover listener is a bug.
        for (auto& o : world.objects()) world.destroy(o.get());
        world.step();
        EXPECT_EQ(ServiceBridge::OnLaunchAdInterstitial.size(), 0u);
        EXPECT_EQ(ServiceBridge::OnLaunchRewardVideoAd.size(), 0u);
        EXPECT_EQ(ServiceBridge::OnRemoveAds.size(), 0u);
        EXPECT_EQ(AdsHandlerEvents::OnRewardVideoClosed.size(), 0u);
    }

    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : logLines) n += l == line;
        return n;
    }
};

// Counts the raises of an event while it lives.
struct Listener {
    MulticastEvent<>& event;
    int calls = 0;
    explicit Listener(MulticastEvent<>& e) : event(e) { event.subscribe(handler()); }
    ~Listener() { event.unsubscribe(handler()); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    void hit() { ++calls; }
    Delegate<> handler() { return Delegate<>::of<&Listener::hit>(*this); }
};

}  // namespace bendway::test
