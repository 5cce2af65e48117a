/*
 * Follows a rewarded video from request to reward. The request's details go into the bridge's
 * statics and an event starts the video; on the next frame the scripted ads turn the watched
 * status into a verdict and raise the closed event. Listeners run in subscription order, so one
 * ahead of the scene's handler reads the verdict, while one behind it finds the status already
 * back at none. The fixture therefore creates its objects in a fixed order and steps once before
 * any request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/RewardedVideoHandler.h"
#include "game/services/VehicleRewardVidoHandler.h"
#include "tests/game/services/ServicesFixture.h"

using namespace bendway;

namespace {

// Plays the advertising handler's part with a scripted video: the SDK's
// opening and earned callbacks arrive on another thread, and the close is
// taken up on the next frame, where the outcome is decided and announced.
struct ScriptedAds : engine::Behaviour {
    bool loaded = true;
    bool earns = true;
    int shown = 0;
    // Set last by the SDK thread, so that Update, on seeing it, finds the status already written.
    std::atomic<bool> closed{false};

    void Start() override { ServiceBridge::OnLaunchRewardVideoAd.subscribe(handler()); }
    void OnDestroy() override { ServiceBridge::OnLaunchRewardVideoAd.unsubscribe(handler()); }
    Delegate<> handler() { return Delegate<>::of<&ScriptedAds::show>(*this); }

    void show() {
        if (!loaded) return;
        ++shown;
        std::thread sdk([this] {
            ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
            if (earns) ServiceBridge::rewardVideoStatus = RewardVideoStatus::completeWatched;
            closed = true;
        });
        // Joining here makes the test repeatable: the callbacks are over before the launch call
        // returns, though they ran on a thread of their own.
        sdk.join();
    }
    void Update() override {
        // Reads and lowers the flag in one operation, so one close gives one announcement however
        // many frames follow.
        if (!closed.exchange(false)) return;
        // This has to come before the raise, because listeners read the status from the static and
        // get no argument. completeWatched becomes giveReward; anything else, such as the none
        // left by a video closed early, becomes dontGiveReward.
        ServiceBridge::rewardVideoStatus =
            ServiceBridge::rewardVideoStatus == RewardVideoStatus::completeWatched
                ? RewardVideoStatus::giveReward
                : RewardVideoStatus::dontGiveReward;
        AdsHandlerEvents::OnRewardVideoClosed.raise();
    }
};

// A scene's reward listener, like the race-complete panel's.
struct RewardListener : engine::Behaviour {
    std::vector<RewardVideoStatus> seen;
    int grants = 0, grantedType = 0, grantedNumber = 0;
    engine::Ref<engine::GameObject> grantedFor;

    void Start() override { AdsHandlerEvents::OnRewardVideoClosed.subscribe(handler()); }
    void OnDestroy() override { AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(handler()); }
    Delegate<> handler() { return Delegate<>::of<&RewardListener::onRewarded>(*this); }

    // Notes the status on every raise, but copies the request's details on a grant only, so a
    // later refusal leaves the last grant's details in place.
    void onRewarded() {
        seen.push_back(ServiceBridge::rewardVideoStatus);
        if (ServiceBridge::rewardVideoStatus != RewardVideoStatus::giveReward) return;
        ++grants;
        grantedType = ServiceBridge::requestType;
        grantedNumber = ServiceBridge::requestNumber;
        grantedFor = ServiceBridge::requestedObjRef;
    }
};

struct RewardProtocolTest : bendway::test::ServicesFixture {
    ScriptedAds* ads = nullptr;
    RewardListener* before = nullptr;  // subscribed ahead of the scene's handler
    RewardedVideoHandler* handler = nullptr;
    RewardListener* after = nullptr;
    engine::GameObject* panel = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        ads = &world.createObject("Ads").addComponent<ScriptedAds>();
        panel = &world.createObject("Panel");
        before = &panel->addComponent<RewardListener>();
        handler = &world.createObject("Handler").addComponent<RewardedVideoHandler>();
        after = &world.createObject("Late").addComponent<RewardListener>();
        world.step();  // Start subscribes in creation order
    }

    // Fills in the statics before the launch, since the launch itself carries no arguments and a
    // listener may read them as soon as the outcome is announced.
    void requestLevel(int level) {
        ServiceBridge::requestType = 1;
        ServiceBridge::requestNumber = level;
        ServiceBridge::requestedObjRef = panel;
        ServiceBridge::LaunchRewardVideoAd();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

// In the first row the SDK thread leaves completeWatched, the next frame makes it giveReward, the
// listener in front grants, the handler sets none, and the listener behind sees none and grants
// nothing. The second row takes the same path with dontGiveReward.
TEST_F(RewardProtocolTest, OutcomeReachesListenersInOrderOnTheNextFrame) {
    using S = RewardVideoStatus;
    struct Case {
        bool loaded, earns;
        std::vector<S> seenBefore, seenAfter;
        int grants;
    } table[] = {
        {true, true, {S::giveReward}, {S::none}, 1},
        {true, false, {S::dontGiveReward}, {S::none}, 0},
        // No video ready: nothing is shown and nobody ever hears of the request.
        {false, true, {}, {}, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.loaded) + std::to_string(c.earns));
        ads->loaded = c.loaded;
        ads->earns = c.earns;
        before->seen.clear();
        after->seen.clear();
        before->grants = after->grants = 0;
        ServiceBridge::rewardVideoStatus = S::none;

        requestLevel(12);
        EXPECT_TRUE(before->seen.empty()) << "announced before the frame loop took it up";
        // One step would deliver the outcome; the other four would expose a repeated announcement
        // as an extra entry in seen.
        steps(5);
        EXPECT_EQ(before->seen, c.seenBefore);
        EXPECT_EQ(after->seen, c.seenAfter);
        EXPECT_EQ(before->grants, c.grants);
        EXPECT_EQ(after->grants, 0);
        EXPECT_EQ(ServiceBridge::rewardVideoStatus, S::none);
    }
    EXPECT_EQ(before->grantedType, 1);
    EXPECT_EQ(before->grantedNumber, 12);
    EXPECT_EQ(before->grantedFor.get(), panel);
}

// There is one set of request statics and no queue. The request for level 7 finds no video and
// leaves its details behind; the button then overwrites them with type 2, vehicle 3 and its own
// object, so the single grant is the vehicle's.
TEST_F(RewardProtocolTest, LastRequestWinsAndTheVehicleButtonAsksForItsVehicle) {
    auto& vehicleButton = world.createObject("WatchVideo").addComponent<VehicleRewardVidoHandler>();
    ServiceBridge::vehicleNum = 4;
    world.step();
    EXPECT_EQ(ServiceBridge::vehicleNum, 0) << "the vehicle screen starts with no offer";

    ads->loaded = false;
    requestLevel(7);
    ads->loaded = true;
    // Set after the step, because the button clears vehicleNum when it starts, as the 4 above
    // shows.
    ServiceBridge::vehicleNum = 3;
    vehicleButton.WatchVideoAd();
    steps(2);
    EXPECT_EQ(count("req to unlock veh 3"), 1);
    EXPECT_EQ(before->grants, 1);
    EXPECT_EQ(before->grantedType, 2);
    EXPECT_EQ(before->grantedNumber, 3);
    EXPECT_EQ(before->grantedFor.get(), &vehicleButton.gameObject());
}

// The handler is what sets the status back, so with it gone both listeners see giveReward and
// grant once each, and the status stays as it is.
TEST_F(RewardProtocolTest, DestroyedHandlerNoLongerConsumesTheReward) {
    world.destroy(&handler->gameObject());
    world.step();
    requestLevel(2);
    // The status is still giveReward on the second step, yet nothing is granted again: the
    // announcement follows the close, not the status.
    steps(2);
    EXPECT_EQ(before->grants, 1);
    EXPECT_EQ(after->grants, 1);
    EXPECT_EQ(ServiceBridge::rewardVideoStatus, RewardVideoStatus::giveReward);
    EXPECT_EQ(ads->shown, 1);
}

}  // namespace
