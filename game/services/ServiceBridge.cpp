#include "game/services/ServiceBridge.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

int ServiceBridge::lbNumber = 0;
int ServiceBridge::lbScore = 0;
bool ServiceBridge::lbLaunch = false;
bool ServiceBridge::achLaunch = false;
bool ServiceBridge::interstitialLaunch = false;
bool ServiceBridge::rewardvideoAdLaunched = false;
int ServiceBridge::isAdsRemovedVal = 0;
std::string ServiceBridge::IS_ADS_REMOVED;
int ServiceBridge::isVideoWatched = 0;
int ServiceBridge::rewardFlag = 0;
std::atomic<RewardVideoStatus> ServiceBridge::rewardVideoStatus{RewardVideoStatus::none};
int ServiceBridge::requestType = 0;
int ServiceBridge::requestNumber = 0;
engine::Ref<engine::GameObject> ServiceBridge::requestedObjRef;
int ServiceBridge::vehicleNum = 0;

MulticastEvent<> ServiceBridge::OnLaunchAdInterstitial;
MulticastEvent<> ServiceBridge::OnLaunchRewardVideoAd;
MulticastEvent<> ServiceBridge::OnRemoveAds;
MulticastEvent<> ServiceBridge::OnContinueAdRewarded;

namespace {

void log(const char* text) {
    if (engine::World::exists()) engine::World::current().log().line(text);
}

}  // namespace

void ServiceBridge::Awake() {
    rewardFlag = 0;
    lbNumber = 0;
    lbScore = 0;
    lbLaunch = false;
    achLaunch = false;
    interstitialLaunch = false;
}

void ServiceBridge::SubmitScore(int leaderboardNumber, int score) {
    lbNumber = leaderboardNumber;
    lbScore = score;
}

void ServiceBridge::LaunchLeaderboards() {
    lbLaunch = true;
}

void ServiceBridge::LaunchAchievements() {
    achLaunch = true;
}

std::string ServiceBridge::adsRemovedKey() {
    // Before the advertising handler has named the key, the flag still lives
    // under its usual name; never write a value under an empty key.
    return IS_ADS_REMOVED.empty() ? std::string(keys::ADS_REMOVED) : IS_ADS_REMOVED;
}

void ServiceBridge::LaunchAdInterstitial() {
    // A purchase stored before the advertising handler loaded the flag counts too.
    // The handler names the key, so the table of stored ranges cannot list it;
    // read as a flag, every value has a meaning.
    bool removed =
        isAdsRemovedVal != 0 || (engine::World::exists() &&
                                 engine::World::current().prefs().getInt(adsRemovedKey(), 0) != 0);
    if (removed) {
        log("Already Ads Removed ");
        return;
    }
    log("LaunchAdInterstitial ");
    OnLaunchAdInterstitial.raise();
}

void ServiceBridge::LaunchRewardVideoAd() {
    OnLaunchRewardVideoAd.raise();
}

void ServiceBridge::RemoveAds() {
    if (engine::World::exists()) engine::World::current().prefs().setInt(adsRemovedKey(), 1);
    isAdsRemovedVal = 1;
    OnRemoveAds.raise();
}

}  // namespace bendway
