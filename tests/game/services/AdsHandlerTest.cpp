// The advertising handler on the ad network, through the real ad canvas:
// what "adsRemoved" and the banner position allow, the two cards and their
// close controls by mouse, keys and touch, rewards only for a full watch,
// and one handler across scene loads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/AdsObject.h"
#include "game/services/AdCards.h"
#include "game/state/PrefKeys.h"
#include "tests/game/services/ServicesFixture.h"

using namespace bendway;
using engine::Key;

namespace {

// Listens to both of the handler's events, noting the outcome it was told
// and on which thread it was told.
struct AdsListener {
    std::vector<RewardVideoStatus> rewards;
    int interstitialsClosed = 0;
    std::thread::id rewardThread, interstitialThread;

    AdsListener() {
        AdsHandlerEvents::OnRewardVideoClosed.subscribe(
            Delegate<>::of<&AdsListener::reward>(*this));
        AdsHandlerEvents::OnInterstatialAdClosed.subscribe(
            Delegate<>::of<&AdsListener::closed>(*this));
    }
    ~AdsListener() {
        AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(
            Delegate<>::of<&AdsListener::reward>(*this));
        AdsHandlerEvents::OnInterstatialAdClosed.unsubscribe(
            Delegate<>::of<&AdsListener::closed>(*this));
    }
    void reward() {
        rewards.push_back(ServiceBridge::rewardVideoStatus);
        rewardThread = std::this_thread::get_id();
    }
    void closed() {
        ++interstitialsClosed;
        interstitialThread = std::this_thread::get_id();
    }
};

struct AdsHandlerTest : bendway::test::ServicesFixture {
    std::optional<AdsListener> listening{std::in_place};
    AdsListener& listener = *listening;

    void TearDown() override {
        listening.reset();
        ServicesFixture::TearDown();
    }

    // The handler as a scene makes it; `pos` is its editor value.
    void start(BannerPos pos = BannerPos::LowerCenter) {
        world.build([&] { scenes::addAdsHandler(world); });
        AdsHandler::instance->bannerPos = pos;
        steps(2);  // starts, and the first ads have loaded
    }
    AdsHandler& ads() { return *AdsHandler::instance; }
    AdCards& cards() { return *ads().gameObject().getComponent<AdCards>(); }
    engine::Json report() {
        engine::Json r = engine::Json::object();
        world.report().fill(r);
        return *r.find("ads");
    }
    std::string card() { return *report().find("card")->string(); }
    int reported(const char* field) { return int(report().find(field)->number()); }
    bool closeShown() {
        return report().dump().find("\"closeShown\": true") != std::string::npos;
    }
    bool bannerShown() {
        return report().find("banner")->dump().find("\"shown\": true") != std::string::npos;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    void seconds(double s) { steps(int(s * 60 + 0.5)); }
    engine::ScriptedInput& in() { return *world.input().scripted(); }
    engine::Vec2 centre(engine::GameObject& o) {
        world.ui().layout();  // as the frame's drawing would
        auto c = o.getComponent<engine::RectTransform>()->worldCorners();
        return engine::Vec2((c[0] + c[2]) * 0.5f);
    }
};

TEST_F(AdsHandlerTest, AdsRemovedAndBannerPositionDecideWhatShows) {
    struct Case {
        int adsRemoved;
        BannerPos pos;
        bool banner, interstitial, rewarded;
    } table[] = {
        {0, BannerPos::LowerCenter, true, true, true},
        {0, BannerPos::UpperRight, true, true, true},
        // Ads bought off: neither banner nor interstitial, rewarded videos still.
        {1, BannerPos::LowerCenter, false, false, true},
        {0, BannerPos::none, false, true, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.adsRemoved) + "/" + std::to_string(int(c.pos)));
        world.prefs().setInt(keys::ADS_REMOVED, c.adsRemoved);
        logLines.clear();
        start(c.pos);
        EXPECT_EQ(ServiceBridge::IS_ADS_REMOVED, "adsRemoved");
        EXPECT_EQ(bannerShown(), c.banner);
        if (c.banner) {
            float y = cards().banner->anchorMin().y;
            EXPECT_EQ(y, c.pos == BannerPos::UpperRight ? 1 : 0) << "top or bottom edge";
        }
        seconds(ads().INVOKE_REWARD_AD_TIME + 1);  // the reload check keeps to it
        EXPECT_EQ(bannerShown(), c.banner);
        EXPECT_EQ(ads().network()->exists(AdKind::interstitial), c.interstitial);

        ServiceBridge::LaunchAdInterstitial();
        steps(1);
        EXPECT_EQ(card(), c.interstitial ? "interstitial" : "none");
        EXPECT_EQ(count("Already Ads Removed "), c.adsRemoved);
        if (c.interstitial) {
            seconds(AdCards::CLOSE_DELAY);
            in().pressKey(Key::Escape);
            steps(2);
            in().releaseKey(Key::Escape);
        }
        ServiceBridge::LaunchRewardVideoAd();
        steps(1);
        EXPECT_EQ(card(), c.rewarded ? "rewarded" : "none");
        cards().CloseAd();
        steps(2);
        world.destroy(&ads().gameObject());
        steps(1);
    }
}

// The interstitial: no close for two seconds, whatever is pressed; then any
// of mouse, Escape or a touch closes it, the closing is announced (from the
// network's thread), and a fresh one is ready by the next reload check.
TEST_F(AdsHandlerTest, InterstitialClosesOnlyAfterItsDelay) {
    using Way = void (*)(AdsHandlerTest&);
    using engine::Platform;
    struct Case {
        const char* name;
        Platform platform;
        Way close;
    } table[] = {
        {"mouse", Platform::Desktop,
         [](AdsHandlerTest& t) {
             t.in().moveMouse(t.centre(*t.cards().interstitialClose));
             t.in().pressMouse();
             t.steps(1);
             t.in().releaseMouse();
             t.steps(1);
         }},
        {"escape", Platform::Desktop,
         [](AdsHandlerTest& t) {
             t.in().pressKey(Key::Escape);
             t.steps(1);
             t.in().releaseKey(Key::Escape);
             t.steps(1);
         }},
        {"touch", Platform::Phone,
         [](AdsHandlerTest& t) {
             engine::Vec2 at = t.centre(*t.cards().interstitialClose);
             t.in().beginTouch(3, at);
             t.steps(1);
             t.in().endTouch(3, at);
             t.steps(1);
         }},
    };
    start();
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        world.setPlatform(c.platform);
        int closedBefore = listener.interstitialsClosed;
        ServiceBridge::LaunchAdInterstitial();
        steps(1);
        ASSERT_EQ(card(), "interstitial");
        EXPECT_FALSE(closeShown());
        in().pressKey(Key::Escape);
        steps(1);
        in().releaseKey(Key::Escape);
        seconds(1);
        EXPECT_EQ(card(), "interstitial") << "Escape before the close control shows";

        seconds(AdCards::CLOSE_DELAY - 1);
        EXPECT_TRUE(closeShown());
        c.close(*this);
        EXPECT_EQ(card(), "none");
        EXPECT_EQ(listener.interstitialsClosed, closedBefore + 1);
        EXPECT_NE(listener.interstitialThread, std::this_thread::get_id());

        // Used up until the reload check: asking now is answered at once.
        EXPECT_FALSE(ads().network()->exists(AdKind::interstitial));
        ServiceBridge::LaunchAdInterstitial();
        EXPECT_EQ(listener.interstitialsClosed, closedBefore + 2);
        seconds(ads().INVOKE_REWARD_AD_TIME + 0.5);
        EXPECT_TRUE(ads().network()->isLoaded(AdKind::interstitial));
    }
    EXPECT_EQ(reported("interstitialsShown"), 3);
}

// The rewarded video: the reward only for a full watch, nothing for a video
// closed early; the outcome reaches listeners on the frame loop, a frame
// after the network's thread reported the close.
TEST_F(AdsHandlerTest, RewardOnlyForAFullWatch) {
    using S = RewardVideoStatus;
    struct Case {
        double watch;  // seconds before closing
        S outcome;
        int countdownAt1s;
    } table[] = {
        {AdCards::VIDEO_SECONDS + 0.5, S::giveReward, 4},
        {2.0, S::dontGiveReward, 4},
        {0.1, S::dontGiveReward, 4},
    };
    start();
    int earned = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.watch);
        listener.rewards.clear();
        ServiceBridge::LaunchRewardVideoAd();
        steps(1);
        ASSERT_EQ(card(), "rewarded");
        EXPECT_TRUE(closeShown()) << "may be closed at once";
        if (c.watch >= 1) {
            seconds(1);
            EXPECT_EQ(reported("countdown"), c.countdownAt1s);
            seconds(c.watch - 1);
        } else {
            seconds(c.watch);
        }
        cards().CloseAd();
        EXPECT_TRUE(listener.rewards.empty()) << "announced off the frame loop";
        steps(2);
        EXPECT_EQ(listener.rewards, std::vector<S>{c.outcome});
        EXPECT_EQ(listener.rewardThread, std::this_thread::get_id());
        earned += c.outcome == S::giveReward;
        EXPECT_EQ(reported("rewardsEarned"), earned);
        seconds(ads().INVOKE_REWARD_AD_TIME + 0.5);  // the next video loads
    }
}

TEST_F(AdsHandlerTest, OneHandlerLivesAcrossSceneLoads) {
    world.scenes().add("First", [](engine::World& w) { scenes::addAdsHandler(w); });
    world.scenes().add("Second", [](engine::World& w) { scenes::addAdsHandler(w); });
    world.scenes().loadNow("First");
    steps(2);
    AdsHandler* first = AdsHandler::instance.get();
    world.scenes().load("Second");
    steps(3);
    EXPECT_EQ(AdsHandler::instance.get(), first);
    int canvases = 0;
    for (auto& o : world.objects())
        canvases += o->name() == scenes::ADS_CANVAS && !o->isDestroying();
    EXPECT_EQ(canvases, 1);
    EXPECT_TRUE(bannerShown()) << "the new scene's report reads the live handler";
    EXPECT_EQ(ServiceBridge::OnLaunchAdInterstitial.size(), 1u);
}

}  // namespace
