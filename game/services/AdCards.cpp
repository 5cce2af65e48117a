/*
 * The network's state is read afresh each frame and mirrored in the banner strip and the two ad
 * cards; its callbacks play no part here. A change in the kind on screen restarts the clock from
 * which the close delay, the video's progress and its reward are measured. Closing goes the other
 * way: CloseAd ends the ad in the network, and the next Update takes the card down.
 */
#include "game/services/AdCards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/services/ServiceBridge.h"

namespace bendway {

namespace {

// Banners stretch over the screen's width ("smart" size), so only the edge matters.
bool onTop(BannerPos pos) {
    return pos == BannerPos::UpperCenter || pos == BannerPos::UpperLeft ||
           pos == BannerPos::UpperRight;
}

}  // namespace

// anyShowing is asked first because showing() casts the raw value, which is -1 and no AdKind while
// no ad is up.
bool AdCards::showing(AdKind kind) const {
    AdNetwork* net = handler ? handler->network() : nullptr;
    return net && net->anyShowing() && net->showing() == kind;
}

// Counts from the Update that first saw the ad, not from the show call.
double AdCards::elapsed() const {
    return world().time().realtimeSinceStartup - openedAt_;
}

void AdCards::Update() {
    AdNetwork* net = handler ? handler->network() : nullptr;
    bool bannerUp = net && net->isLoaded(AdKind::banner) && handler->bannerPos != BannerPos::none;
    if (banner) {
        banner->gameObject().setActive(bannerUp);
        if (bannerUp) placeBanner(handler->bannerPos);
        // The screens keep the banner's strip clear while ads are on, also
        // before a banner has loaded, so that nothing jumps when it comes.
        engine::UiSystem& ui = world().ui();
        bool reserved = ServiceBridge::isAdsRemovedVal == 0 && handler->bannerPos != BannerPos::none;
        // With sizeDelta 50 high and a scale factor of 2 the inset is 100; with ads removed or no
        // banner position it falls back to 0.
        float strip = reserved ? banner->sizeDelta().y * ui.scaleFactor() : 0;
        bool top = onTop(handler->bannerPos);
        ui.setInsets(top ? 0 : strip, top ? strip : 0);
    }
    int kind = net && net->anyShowing() ? int(net->showing()) : -1;
    // Entered once when an ad opens and once when it closes. Closing gives -1, which resets the
    // clock but raises neither counter.
    if (kind != shownKind_) {
        shownKind_ = kind;
        openedAt_ = world().time().realtimeSinceStartup;
        earned_ = false;
        if (kind == int(AdKind::interstitial)) ++interstitialsShown;
        if (kind == int(AdKind::rewarded)) ++rewardedShown;
    }
    bool inter = kind == int(AdKind::interstitial), video = kind == int(AdKind::rewarded);
    if (interstitialCard) interstitialCard->setActive(inter);
    if (rewardedCard) rewardedCard->setActive(video);
    if (inter) {
        bool closable = elapsed() >= CLOSE_DELAY;
        if (interstitialClose) interstitialClose->setActive(closable);
        if (interstitialWait) {
            interstitialWait->gameObject().setActive(!closable);
            // Rounded up: 0.3 s in, 1.7 s remain and read as 2; at 1.2 s the 0.8 left reads as 1.
            interstitialWait->setText(
                "Close in " + std::to_string(int(std::ceil(CLOSE_DELAY - elapsed()))));
        }
    }
    if (video) {
        // The earned_ latch keeps the reward to one per showing, as this condition stays true
        // until the card closes.
        if (!earned_ && elapsed() >= VIDEO_SECONDS) {
            earned_ = true;
            ++rewardsEarned;
            net->earnReward();
        }
        if (progress) progress->setFillAmount(float(std::min(1.0, elapsed() / VIDEO_SECONDS)));
        if (countdown)
            countdown->setText(earned_ ? "Reward earned!"
                                       : "Reward in " + std::to_string(secondsLeft()) + " s");
    }
}

int AdCards::secondsLeft() const {
    if (!showing(AdKind::rewarded) || earned_) return 0;
    // At least 1 while unearned, because 0 means watched: past 5 s but before the Update that sets
    // earned_, the rounded value would already be 0.
    return std::max(1, int(std::ceil(VIDEO_SECONDS - elapsed())));
}

engine::GameObject* AdCards::closeButton() const {
    if (showing(AdKind::interstitial) && elapsed() >= CLOSE_DELAY) return interstitialClose.get();
    if (showing(AdKind::rewarded)) return rewardedClose.get();
    return nullptr;
}

void AdCards::CloseAd() {
    // A non-null button also proves that the handler and its network exist, so the next line needs
    // no check.
    if (!closeButton()) return;
    handler->network()->close();
}

// Anchor and pivot share the same edge, so the strip's height extends inward from it.
void AdCards::placeBanner(BannerPos pos) {
    float y = onTop(pos) ? 1.0f : 0.0f;
    banner->setAnchors({0, y}, {1, y});
    banner->setPivot({0.5f, y});
}

}  // namespace bendway
