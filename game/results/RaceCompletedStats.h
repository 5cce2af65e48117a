// The results screen of the carousel form on the end-of-race canvas: the
// backdrop fades in, the level's rank record is kept and the next level
// opened, a podium shows its badge in a burst of stars, and after "next" the
// score boxes fly in and count up while coins fly to the total, which is then
// added to the player's coins and kept as the level's score record.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/seq/Seq.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/results/ScoreCard.h"

namespace bendway {

class RaceCompletedStats : public engine::Behaviour {
  public:
    static constexpr const char* LEVELS_SCENE = "LevelSelection";
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    // animationFlag
    static constexpr int FADING = 0, BADGE = 1, COUNTING = 2, FINISHED = 3;

    static engine::Ref<RaceCompletedStats> agent;

    engine::Ref<engine::RawImage> background;
    engine::Ref<engine::UiImage> background222;
    engine::Ref<engine::Text> headingLabel, totalCoinsLabel;
    engine::Ref<engine::RawImage> badge;
    engine::Ref<engine::Text> positionLabel, suffixLabel;
    engine::Ref<engine::RawImage> smallBadge;
    engine::Ref<engine::Text> smallPositionLabel;
    engine::Ref<engine::RawImage> thirdIcon;
    engine::Ref<engine::UiImage> coinsBar, fuelBar;
    std::array<engine::Ref<engine::GameObject>, 4> statsBoxes;
    std::vector<engine::Ref<engine::GameObject>> buttons;  // 0 is "next"
    std::array<engine::Ref<engine::GameObject>, 5> coinIcons;  // 0 total, 1-3 boxes, 4 stored
    engine::Ref<engine::GameObject> bestStarIcon;
    engine::Template starTemplate, coinTemplate;
    std::vector<engine::Color> starColors;     // by rank - 1
    std::vector<std::string> positionNames;    // by rank - 1
    std::vector<engine::TexturePtr> positionIcons;  // ranks 1 to 3, then a lost race
    engine::TexturePtr clock;
    engine::Sprite secondsBar;
    engine::Ref<engine::Text> mainScore, mainScoreMaximum, score_1, scoreMaximum_1, score_2,
        scoreMaximum_2, score_3;

    int animationFlag = FADING;
    engine::Vec3 badgeActualScale{1, 1, 1};
    engine::Vec3 nextButtonPosition{0, 0, 0};
    int rank = 1;
    int finalScore = 0, maximumScore = 0;
    std::array<int, 3> positionScores{30, 20, 10};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void respondToNextButton();
    void Restart();
    void launchStats();
    void launchButtons();

  private:
    int gameType() const;
    int level() const;
    void applyEndCode();
    void setPositionLabel();
    void keepRankRecord();
    void animateBadge();
    engine::Seq animate2DStars();
    void launchButton();

    // The game type's count-up: its boxes, formulas and record key come from its card.
    engine::Seq countScores(ScoreCard card);
    engine::Seq countUp(int n, double step, int icon, std::function<void(int)> show);
    void setSmallCaption();
    void boxEntry(int box);
    void coinFlight(int fromIcon);
    void keepScores(const ScoreCard& card);
    RaceTally tally() const;
};

}  // namespace bendway
