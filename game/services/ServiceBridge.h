// The one place game scripts ask for ads, leaderboards and achievements. It
// only records requests and raises events; the advertising handler listens,
// and the game-services layer reads the leaderboard fields.
#pragma once

#include <atomic>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/MulticastEvent.h"
#include "game/services/RewardVideoStatus.h"

namespace bendway {

class ServiceBridge : public engine::Behaviour {
  public:
    static int lbNumber;
    static int lbScore;
    static bool lbLaunch;
    static bool achLaunch;
    static bool interstitialLaunch;
    static bool rewardvideoAdLaunched;
    static int isAdsRemovedVal;
    // Name of the ads-off key; the advertising handler fills it in.
    static std::string IS_ADS_REMOVED;
    static int isVideoWatched;
    static int rewardFlag;
    // Written by advertising callbacks that may come from another thread.
    static std::atomic<RewardVideoStatus> rewardVideoStatus;
    static int requestType;  // 1 unlock a level, 2 unlock a vehicle
    static int requestNumber;
    // The object whose transform made the request (a transform cannot be
    // held weakly, so its object is).
    static engine::Ref<engine::GameObject> requestedObjRef;
    static int vehicleNum;

    static MulticastEvent<> OnLaunchAdInterstitial;
    static MulticastEvent<> OnLaunchRewardVideoAd;
    static MulticastEvent<> OnRemoveAds;
    static MulticastEvent<> OnContinueAdRewarded;

    void Awake() override;

    static void SubmitScore(int leaderboardNumber, int score);
    static void LaunchLeaderboards();
    static void LaunchAchievements();
    // Nothing once ads are off, whether the flag was loaded yet or only stored.
    static void LaunchAdInterstitial();
    // Set requestType, requestNumber and requestedObjRef first.
    static void LaunchRewardVideoAd();
    static void RemoveAds();

  private:
    static std::string adsRemovedKey();
};

}  // namespace bendway
