#include "game/scenes/AdsReport.h"

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/services/AdCards.h"
#include "game/services/ServiceBridge.h"

namespace bendway::scenes {

namespace {

const char* BANNER_POS_NAMES[] = {"LowerCenter", "LowerLeft",  "LowerRight", "UpperCenter",
                                  "UpperLeft",   "UpperRight", "none"};

engine::Json read() {
    engine::Json r = engine::Json::object();
    r["adsRemoved"] = ServiceBridge::isAdsRemovedVal;
    AdsHandler* ads = AdsHandler::instance.get();
    AdCards* cards = ads ? ads->gameObject().getComponent<AdCards>() : nullptr;
    if (!cards) return r;
    engine::Json banner = engine::Json::object();
    banner["shown"] = cards->banner && cards->banner->gameObject().activeSelf();
    banner["position"] = BANNER_POS_NAMES[int(ads->bannerPos)];
    r["banner"] = banner;
    const char* card = cards->showing(AdKind::interstitial) ? "interstitial"
                       : cards->showing(AdKind::rewarded)   ? "rewarded"
                                                            : "none";
    r["card"] = card;
    r["closeShown"] = cards->closeButton() != nullptr;
    r["countdown"] = cards->secondsLeft();
    r["interstitialsShown"] = cards->interstitialsShown;
    r["rewardedShown"] = cards->rewardedShown;
    r["rewardsEarned"] = cards->rewardsEarned;
    return r;
}

}  // namespace

void addAdsReport(engine::World& world) {
    world.report().add("ads", read);
}

}  // namespace bendway::scenes
