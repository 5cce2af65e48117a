// What the ad network puts on screen, on its own canvas above the game: the
// banner strip while a banner is loaded, and the card of the interstitial or
// rewarded video being shown. The interstitial can be closed after
// CLOSE_DELAY seconds; the rewarded video counts down VIDEO_SECONDS, earns
// its reward at the end and may be closed at any time (early: no reward).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/AdsHandler.h"

namespace bendway {

class AdCards : public engine::Behaviour {
  public:
    static constexpr double CLOSE_DELAY = 2;
    static constexpr double VIDEO_SECONDS = 5;

    engine::Ref<AdsHandler> handler;
    engine::Ref<engine::RectTransform> banner;
    engine::Ref<engine::GameObject> interstitialCard, interstitialClose;
    engine::Ref<engine::Text> interstitialWait;  // "Close in 2" until the close shows
    engine::Ref<engine::GameObject> rewardedCard, rewardedClose;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::UiImage> progress;

    // What the report shows.
    int interstitialsShown = 0, rewardedShown = 0, rewardsEarned = 0;

    void Update() override;
    // The close control of the card on screen, when it can be used now.
    engine::GameObject* closeButton() const;
    // Whole seconds of the rewarded video still to run; 0 once watched or none showing.
    int secondsLeft() const;
    bool showing(AdKind kind) const;
    void CloseAd();

  private:
    void placeBanner(BannerPos pos);
    double elapsed() const;

    int shownKind_ = -1;  // the kind whose card is up, -1 none
    double openedAt_ = 0;
    bool earned_ = false;
};

}  // namespace bendway
