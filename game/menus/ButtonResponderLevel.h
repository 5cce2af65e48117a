// A level on the level map: locked, open or on the podium (with the badge of
// its best place); starts its level when tapped, shakes off a tap while
// locked, plays the badge and unlock animations of the hand-over after a won
// race, and can be opened by a rewarded video.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/seq/Seq.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderLevel : public ButtonListener {
  public:
    // The service bridge's request type of a video that opens a level.
    static constexpr int UNLOCK_REQUEST = 1;

    engine::Ref<engine::RectTransform> lockedSet;  // its picture: the lock, later the badge
    engine::Ref<engine::Text> headingLabel;
    int buttonNumber = 0;
    engine::Ref<engine::GameObject> watchVideoButton;

    // The stored rank of the level: -1 locked, 0 open, 1 to 3 best place.
    int storedRank() const;

    void WatchVideoAd();
    void OnRewaredAdUnlockLevel();
    engine::Seq unlockLevel();

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnButtonClicked() override;

  private:
    void respondToButtonClick();
    void popLock();
    void UnlockLevelByReward();
    void playBadgeSound();
    void showBadge(int rank);
    engine::Seq animateLevelBadgesAndUnlockLevel();

    engine::Ref<engine::RawImage> rwIcon;
};

}  // namespace bendway
