// A level card of the carousel: the level's picture and number, its best
// score out of the maximum, up to three badges for the best place and a star
// for a full score; locked until its level opens. Tapped open, it starts the
// level's vehicle choice; after a won race it counts up the won level's
// badges and score before the carousel glides on.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/seq/Seq.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderLevels : public ButtonListener {
  public:
    int buttonNumber = 0;
    engine::Ref<engine::RawImage> mapIcon;
    engine::Ref<engine::RawImage> mapBg;
    std::array<engine::Ref<engine::RawImage>, 3> badgeIcons;
    engine::Ref<engine::GameObject> scoreLabelSet;
    engine::Ref<engine::GameObject> levelLockedSet;
    engine::Ref<engine::Text> levelNumberLabel;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::GameObject> fullScoreStar;
    engine::Ref<engine::UiImage> outline;

    int storedRank() const;
    int bestScore() const;
    int maximumScore() const;

    void unlockLevel();

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnButtonDown() override {}
    void OnButtonClicked() override;

  private:
    void respondToButtonClick();
    void playBadgeSound();
    void showScore();
    void showBadges(int rank);
    void showBadgeSlots(bool shown);
    engine::Seq animateLevelBadgesAndUnlockLevel();
};

}  // namespace bendway
