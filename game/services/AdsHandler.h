// The one script that talks to the advertising network: keeps a banner, an
// interstitial and a rewarded video loaded, shows them when the service
// bridge asks, and reports a rewarded video's outcome through the bridge's
// rewardVideoStatus and OnRewardVideoClosed. One handler lives for the whole
// run; a later copy removes itself.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/BannerPos.h"

namespace bendway {

class AdsHandler : public engine::Behaviour, public AdsHandlerEvents, private AdNetwork::Listener {
  public:
    static engine::Ref<AdsHandler> instance;
    static int isInterstialAdLoaded;

    // Editor values. The identifiers name the game's account and units.
    std::string adId = "bendway-app";
    std::string bannerAdId = "bendway-banner";
    std::string instertialAdId = "bendway-interstitial";
    std::string rewardVideoId = "bendway-rewarded";
    BannerPos bannerPos = BannerPos::LowerCenter;
    int INVOKE_REWARD_AD_TIME = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInstertialAd();
    void ShowRewardVideoAd();
    void DestroyBannerAd();
    void LaodInstertialAd();
    void CreateBannerAd();
    void LoadRewardVideoAd();

    // The network, once the handler has started; none before.
    AdNetwork* network() const { return network_.get(); }

  private:
    void onAdEvent(AdNetwork& network, AdKind kind, AdEvent event) override;
    void rewardVideoClosed();
    static bool adsRemoved();

    std::unique_ptr<AdNetwork> network_;
    float _time = 0;
    // Set by the network's thread when a rewarded video closes; taken up on the frame loop.
    std::atomic<bool> rewardClosed_{false};
};

}  // namespace bendway
