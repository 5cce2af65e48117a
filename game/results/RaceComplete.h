// The race-complete panel on the end-of-race canvas: the standings of a lap
// race, the won or lost header with its badge, the shooting result, and the
// level records it stores (best place, next level opened, best time). A
// rewarded video turns a lost race into a third place.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/Delegate.h"

namespace bendway {

class RaceComplete : public engine::Behaviour {
  public:
    static constexpr int POSITIONS = 16;
    static constexpr const char* FUEL_LOW = "Fuel Low!";
    static constexpr const char* WON = "You Won!";
    static constexpr const char* LOST = "Disqualified!";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";

    static engine::Ref<RaceComplete> agent;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> tapToContinue, nextLevel, watchVideoButton;
    engine::Ref<engine::RawImage> rwBadge;  // its first child is hidden on a lost race
    std::vector<engine::TexturePtr> badgeImages;  // ranks 1 to 3
    engine::Ref<engine::Text> levelLabel, headerLabel, positionLabel, timeLabel, bestTimeLabel;
    engine::Ref<engine::GameObject> rightContent, shootingContent;
    engine::Ref<engine::GameObject> congratsAlert;
    std::array<engine::Ref<engine::UiImage>, POSITIONS> imgStrips;
    std::array<engine::Ref<engine::RawImage>, POSITIONS> rwFlags;
    std::array<engine::Ref<engine::Text>, POSITIONS> playerNameLabels, timeLabels;
    std::array<engine::TexturePtr, POSITIONS> flagImages;

    int playerRank = 0;
    int fadeFlag = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A car crossed the finish in place `rank`, or the set-up writes the
    // player's empty tank.
    void setTimeLabel(int rank, float time);
    void GoToLevels();
    void displayLoading();
    void Restart();
    void WatchVideoAd();
    void OnRewarded();

    // The header of a race that ended off the podium, saying why.
    static const char* lostHeader(int gameType, int reached);
    // The player's strip while it pulses, and its colour between pulses.
    static constexpr engine::Color PLAYER_STRIP{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
    static constexpr engine::Color NEW_BEST{0, 128 / 255.0f, 32 / 255.0f, 1};

  private:
    Delegate<> rewardHandler();
    int level() const;
    void layOut(int gameType);
    void showStandings();
    void showWon();
    void showLost(int gameType, int reached);
    void rankRecords(int rank);
    void pulseStrip();
};

}  // namespace bendway
