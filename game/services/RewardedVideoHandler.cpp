/*
 * Forwards the ad buttons to ServiceBridge and, from Start to OnDestroy, sets the shared video
 * status back to none when a rewarded video closes.
 */
#include "game/services/RewardedVideoHandler.h"

#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"

namespace bendway {

void RewardedVideoHandler::Start() {
    AdsHandlerEvents::OnRewardVideoClosed.subscribe(
        Delegate<>::of<&RewardedVideoHandler::GiveBonusPoint>(*this));
}

void RewardedVideoHandler::OnDestroy() {
    // Handlers are matched by equality, so a delegate built again finds Start's.
    AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(
        Delegate<>::of<&RewardedVideoHandler::GiveBonusPoint>(*this));
}

void RewardedVideoHandler::ShowInterstialAd() {
    ServiceBridge::LaunchAdInterstitial();
}

void RewardedVideoHandler::ShowRewarededAd() {
    ServiceBridge::LaunchRewardVideoAd();
}

void RewardedVideoHandler::GiveBonusPoint() {
    ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
}

}  // namespace bendway
