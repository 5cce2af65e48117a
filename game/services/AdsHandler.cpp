/*
 * Ads are kept loaded here, and the service bridge's requests are passed on to the network. Awake
 * decides which copy lives on, Start creates the network and subscribes to the bridge, and
 * OnDestroy undoes both. Network callbacks come on another thread, so a video's closing only sets
 * a flag there, and Update has the outcome worked out on the frame loop. Reloading follows a
 * timer, not the closing of an ad.
 */
#include "game/services/AdsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"

namespace bendway {

engine::Ref<AdsHandler> AdsHandler::instance;
int AdsHandler::isInterstialAdLoaded = 0;

void AdsHandler::Awake() {
    ServiceBridge::IS_ADS_REMOVED = keys::ADS_REMOVED;
    ServiceBridge::isAdsRemovedVal =
        keys::readInt(world().prefs(), ServiceBridge::IS_ADS_REMOVED, 0);
    // A copy made after the flag was stored takes the live handler's banner down.
    if (adsRemoved() && instance) instance->DestroyBannerAd();
    // The flag is read above this check, so even a copy that is about to go refreshes it for the
    // live handler.
    if (instance && instance.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void AdsHandler::Start() {
    // A surplus copy gets no network and no subscriptions; otherwise one request would be answered
    // twice.
    if (instance.get() != this) return;
    network_ = std::make_unique<AdNetwork>(static_cast<AdNetwork::Listener&>(*this));
    world().log().line("OnMobileAdsInitialized");
    if (!adsRemoved()) {
        LaodInstertialAd();
        CreateBannerAd();
    }
    // Loaded even with ads removed: the removal covers the interstitial and the banner, not the
    // videos a player asks for.
    LoadRewardVideoAd();
    ServiceBridge::OnLaunchAdInterstitial.subscribe(
        Delegate<>::of<&AdsHandler::ShowInstertialAd>(*this));
    ServiceBridge::OnRemoveAds.subscribe(Delegate<>::of<&AdsHandler::DestroyBannerAd>(*this));
    ServiceBridge::OnLaunchRewardVideoAd.subscribe(
        Delegate<>::of<&AdsHandler::ShowRewardVideoAd>(*this));
}

void AdsHandler::OnDestroy() {
    // A surplus copy must leave the live handler's instance and subscriptions alone.
    if (instance.get() != this) return;
    instance = nullptr;
    // These newly made delegates match the ones from Start because they compare by method and
    // object.
    ServiceBridge::OnLaunchAdInterstitial.unsubscribe(
        Delegate<>::of<&AdsHandler::ShowInstertialAd>(*this));
    ServiceBridge::OnRemoveAds.unsubscribe(Delegate<>::of<&AdsHandler::DestroyBannerAd>(*this));
    ServiceBridge::OnLaunchRewardVideoAd.unsubscribe(
        Delegate<>::of<&AdsHandler::ShowRewardVideoAd>(*this));
    network_.reset();  // joins the network's thread: no callback outlives the handler
}

void AdsHandler::Update() {
    if (!network_) return;
    // Has to come before the reads below, so that they see the effect of every job posted so far.
    network_->settle();
    // What the end screens read before they offer a video.
    isRewardVideoLoaded = network_->isLoaded(AdKind::rewarded);
    // The closing callback came from the network's thread; the outcome is
    // decided and announced on the frame loop.
    if (rewardClosed_.exchange(false)) invoke([this] { rewardVideoClosed(); }, 0);
    _time += world().time().unscaledDeltaTime;
    // With the limit at 5, the check runs on the first frame that brings the sum above 5 seconds,
    // and the count then starts again from 0.
    if (_time > INVOKE_REWARD_AD_TIME) {
        _time = 0;
        LoadRewardVideoAd();
        if (!adsRemoved()) {
            LaodInstertialAd();
            CreateBannerAd();
        }
    }
}

bool AdsHandler::adsRemoved() {
    return ServiceBridge::isAdsRemovedVal != 0;
}

void AdsHandler::ShowInstertialAd() {
    // With no interstitial loaded or loading, the closed event is raised at once, so that whoever
    // waits for it can go on.
    if (!network_ || !network_->exists(AdKind::interstitial)) {
        OnInterstatialAdClosed.raise();
        return;
    }
    network_->show(AdKind::interstitial);
}

void AdsHandler::ShowRewardVideoAd() {
    if (network_ && network_->isLoaded(AdKind::rewarded)) network_->show(AdKind::rewarded);
}

void AdsHandler::DestroyBannerAd() {
    if (network_) network_->destroy(AdKind::banner);
}

void AdsHandler::LaodInstertialAd() {
    if (network_ && !network_->isLoaded(AdKind::interstitial)) network_->load(AdKind::interstitial);
}

void AdsHandler::CreateBannerAd() {
    // Tests exists, not isLoaded, so a banner that is still loading is not requested a second
    // time.
    if (!network_ || network_->exists(AdKind::banner) || bannerPos == BannerPos::none) return;
    network_->load(AdKind::banner);
}

void AdsHandler::LoadRewardVideoAd() {
    if (network_ && !network_->isLoaded(AdKind::rewarded)) network_->load(AdKind::rewarded);
}

void AdsHandler::onAdEvent(AdNetwork& network, AdKind kind, AdEvent event) {
    if (kind == AdKind::interstitial && event == AdEvent::closed) {
        OnInterstatialAdClosed.raise();
        // The next reload check makes a fresh one.
        network.destroy(AdKind::interstitial);
    }
    if (kind != AdKind::rewarded) return;
    switch (event) {
        // Clears the previous video's result, so that one closed early cannot inherit its reward.
        case AdEvent::opening: ServiceBridge::rewardVideoStatus = RewardVideoStatus::none; break;
        case AdEvent::earnedReward:
            ServiceBridge::rewardVideoStatus = RewardVideoStatus::completeWatched;
            break;
        case AdEvent::closed: rewardClosed_ = true; break;
        case AdEvent::loaded: break;
    }
}

// A video watched to its end goes from none to completeWatched and ends here as giveReward; one
// closed early is still none and becomes dontGiveReward. The status is stored before the event is
// raised because listeners read it from the bridge.
void AdsHandler::rewardVideoClosed() {
    RewardVideoStatus status = ServiceBridge::rewardVideoStatus;
    world().log().line("RewardVideoClosed status " + std::to_string(int(status)));
    ServiceBridge::rewardVideoStatus = status == RewardVideoStatus::completeWatched
                                           ? RewardVideoStatus::giveReward
                                           : RewardVideoStatus::dontGiveReward;
    OnRewardVideoClosed.raise();
}

}  // namespace bendway
