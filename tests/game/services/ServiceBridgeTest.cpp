/*
 * Checks the service bridge as a set of static fields and events that scenes share: what creating
 * it clears, when an interstitial may be shown, and what turning ads off stores and announces. An
 * interstitial is stopped by the flag in memory or, while that is 0, by the one in the store;
 * rewarded videos go on with the flag in memory set. The statics outlive each test's world, so the
 * tests set the values they depend on.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "game/services/RewardedVideoHandler.h"
#include "game/state/PrefKeys.h"
#include "tests/game/services/ServicesFixture.h"

using namespace bendway;
using bendway::test::Listener;

namespace {

using ServiceBridgeTest = bendway::test::ServicesFixture;

TEST_F(ServiceBridgeTest, CreatingTheBridgeClearsTheRequestsOnly) {
    ServiceBridge::SubmitScore(3, 1200);
    ServiceBridge::LaunchLeaderboards();
    ServiceBridge::LaunchAchievements();
    ServiceBridge::interstitialLaunch = true;
    ServiceBridge::rewardFlag = 5;
    ServiceBridge::requestType = 1;
    ServiceBridge::requestNumber = 9;
    EXPECT_EQ(ServiceBridge::lbNumber, 3);
    EXPECT_EQ(ServiceBridge::lbScore, 1200);
    EXPECT_TRUE(ServiceBridge::lbLaunch);
    EXPECT_TRUE(ServiceBridge::achLaunch);

    // No step follows, so the clearing has to happen as the component is added, not on its first
    // frame.
    world.createObject("Bridge").addComponent<ServiceBridge>();
    EXPECT_EQ(ServiceBridge::lbNumber, 0);
    EXPECT_EQ(ServiceBridge::lbScore, 0);
    EXPECT_FALSE(ServiceBridge::lbLaunch);
    EXPECT_FALSE(ServiceBridge::achLaunch);
    EXPECT_FALSE(ServiceBridge::interstitialLaunch);
    EXPECT_EQ(ServiceBridge::rewardFlag, 0);
    // A pending rewarded-video request survives a new scene's bridge.
    EXPECT_EQ(ServiceBridge::requestType, 1);
    EXPECT_EQ(ServiceBridge::requestNumber, 9);
}

// The stored flag is read under the configured key, which is why adsOff stops the ad in the last
// row. A stored 0, as in the second row, does not count as ads removed.
TEST_F(ServiceBridgeTest, InterstitialsStopOnceAdsAreOff) {
    struct Case {
        int loaded;            // isAdsRemovedVal
        const char* keyName;   // IS_ADS_REMOVED
        const char* storedAt;  // key holding a stored flag, or null
        int stored;
        bool raised;
    } table[] = {
        {0, "", nullptr, 0, true},
        {0, "adsRemoved", "adsRemoved", 0, true},
        {1, "adsRemoved", nullptr, 0, false},
        // Bought, but the advertising handler has not loaded the flag yet.
        {0, "", "adsRemoved", 1, false},
        {0, "adsRemoved", "adsRemoved", 1, false},
        {0, "adsOff", "adsOff", 1, false},
    };
    for (const Case& c : table) {
        world.prefs().deleteAll();
        logLines.clear();
        ServiceBridge::isAdsRemovedVal = c.loaded;
        ServiceBridge::IS_ADS_REMOVED = c.keyName;
        if (c.storedAt) world.prefs().setInt(c.storedAt, c.stored);
        // Lives for one row: its destructor unsubscribes, so each row counts from 0 and the
        // fixture's teardown finds no listener left.
        Listener shown(ServiceBridge::OnLaunchAdInterstitial);
        ServiceBridge::LaunchAdInterstitial();
        SCOPED_TRACE(std::string(c.keyName) + " loaded " + std::to_string(c.loaded));
        EXPECT_EQ(shown.calls, c.raised ? 1 : 0);
        // count compares whole lines, so the space at the end is part of the text.
        EXPECT_EQ(count("LaunchAdInterstitial "), c.raised ? 1 : 0);
        EXPECT_EQ(count("Already Ads Removed "), c.raised ? 0 : 1);
    }
}

TEST_F(ServiceBridgeTest, RemoveAdsStoresTheFlagAndTellsTheListeners) {
    for (const char* name : {"adsRemoved", ""}) {
        world.prefs().deleteAll();
        ServiceBridge::isAdsRemovedVal = 0;
        ServiceBridge::IS_ADS_REMOVED = name;
        Listener banner(ServiceBridge::OnRemoveAds);
        Listener shown(ServiceBridge::OnLaunchAdInterstitial);
        ServiceBridge::RemoveAds();
        EXPECT_EQ(banner.calls, 1);
        EXPECT_EQ(ServiceBridge::isAdsRemovedVal, 1);
        // Without a key name yet, the flag still goes under its usual key, never "".
        EXPECT_EQ(world.prefs().getInt(keys::ADS_REMOVED), 1) << name;
        EXPECT_FALSE(world.prefs().hasKey(""));

        // With memory back at 0, the stored flag alone can stop the launch, so this shows the
        // removal outlasting the run.
        ServiceBridge::isAdsRemovedVal = 0;  // as on the next run, before loading
        ServiceBridge::LaunchAdInterstitial();
        EXPECT_EQ(shown.calls, 0);
    }
}

// The script goes through the bridge's launch calls, so the ads flag applies to it too: after the
// second round interstitials are still at 1 while videos reach 2.
TEST_F(ServiceBridgeTest, ForwardingScriptRaisesTheBridgeEvents) {
    auto& handler = world.createObject("Ads").addComponent<RewardedVideoHandler>();
    Listener interstitial(ServiceBridge::OnLaunchAdInterstitial);
    Listener video(ServiceBridge::OnLaunchRewardVideoAd);
    handler.ShowInterstialAd();
    handler.ShowRewarededAd();
    EXPECT_EQ(interstitial.calls, 1);
    EXPECT_EQ(video.calls, 1);

    ServiceBridge::isAdsRemovedVal = 1;
    handler.ShowInterstialAd();
    handler.ShowRewarededAd();  // rewarded videos stay on when ads are off
    EXPECT_EQ(interstitial.calls, 1);
    EXPECT_EQ(video.calls, 2);
}

}  // namespace
