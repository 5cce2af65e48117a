// The score count-up sequences of the results screen.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceCompletedStats.h"
#include "game/results/RaceResultBoards.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

namespace {

constexpr float CLOCK_SECONDS = 180;
constexpr engine::Color SECONDS_BAR_COLOUR{0.5f, 0.5f, 0.5f, 1};

void setText(engine::Ref<engine::Text>& t, int n) {
    if (t) t->setText(std::to_string(n));
}

void setOutOf(engine::Ref<engine::Text>& t, int n) {
    if (t) t->setText(std::string("/").append(std::to_string(n)));
}

void setFill(engine::Ref<engine::UiImage>& bar, float amount) {
    if (bar) bar->setFillAmount(amount);
}

// A level without coins shows an empty bar rather than a bar of 0 / 0.
float share(int n, int of) {
    return of > 0 ? float(n) / float(of) : 0;
}

}  // namespace

RaceTally RaceCompletedStats::tally() const {
    RaceTally t = raceTally(gameType(), rank);
    t.positionScores = positionScores;
    return t;
}

void RaceCompletedStats::boxEntry(int box) {
    if (!statsBoxes[size_t(box)]) return;
    engine::GameObject& b = *statsBoxes[size_t(box)];
    float width = world().ui().screenSize().x;
    engine::Vec3 p = b.transform().position();
    b.transform().setPosition({1.5f * width, p.y, p.z});
    b.setActive(true);
    engine::TweenOptions in;
    in.duration = 1;
    in.ease = engine::EaseType::OutBack;
    engine::Tween::moveTo(b, {0.5f * width, p.y, p.z}, in);
    SoundBase::play(&SoundBase::whooshSound);
}

void RaceCompletedStats::coinFlight(int fromIcon) {
    if (!coinTemplate || !coinIcons[size_t(fromIcon)] || !coinIcons[0] || !badge) return;
    engine::GameObject& coin = world().instantiate(coinTemplate, badge->transform().parent());
    coin.transform().setPosition(coinIcons[size_t(fromIcon)]->transform().position());
    engine::TweenOptions fly;
    fly.duration = 0.1f;
    fly.ease = engine::EaseType::InSine;
    engine::Tween::moveTo(coin, coinIcons[0]->transform().position(), fly);
    SoundBase::play(&SoundBase::tickSound);
}

engine::Seq RaceCompletedStats::countUp(int n, double step, int icon,
                                        std::function<void(int)> show) {
    for (int i = 1; i <= n; ++i) {
        show(i);
        coinFlight(icon);
        co_await engine::wait(step);
    }
}

void RaceCompletedStats::setSmallCaption() {
    GamePlay* race = GamePlay::agent.get();
    auto icon = [this](size_t i) {
        if (smallBadge && i < positionIcons.size()) smallBadge->setTexture(positionIcons[i]);
    };
    switch (gameType()) {
        case GameType::LAP_RACE:
            if (rank > 3) {
                icon(3);
                if (smallPositionLabel)
                    smallPositionLabel->setText(std::to_string(rank) + ": Race Lost");
            }
            break;
        case GameType::KNOCK_OUT:
            if (smallPositionLabel)
                smallPositionLabel->setText(
                    rank > 1 ? "you got knocked-out at\nposition-" + std::to_string(rank)
                             : std::string("you have knocked-out\nall the opponents"));
            break;
        default: {
            bool chase = gameType() == GameType::POLICE_CHASE;
            int count = race ? (chase ? race->opponentsTakenDown : race->totalDestroyed) : 0;
            std::string caption = chase ? "Take Downs: " : "Smash Count: ";
            if (smallPositionLabel) smallPositionLabel->setText(caption + std::to_string(count));
            if (rank == 10) icon(3);
            if (rank == 1) icon(0);
            break;
        }
    }
}

engine::Seq RaceCompletedStats::countScores(ScoreCard card) {
    const bool clocked = !isLapRace(gameType());
    GamePlay* race = GamePlay::agent.get();
    const int totalCoins = race ? race->totalCoins : 0;
    finalScore = 0;
    maximumScore = card.maximum;
    setText(mainScore, 0);
    setOutOf(mainScoreMaximum, maximumScore);
    setSmallCaption();
    boxEntry(0);
    co_await engine::wait(0.5);

    setText(score_1, 0);
    setOutOf(scoreMaximum_1, positionScores[0]);
    boxEntry(1);
    co_await engine::wait(1);
    const int P = card.boxOne;
    finalScore += P;
    co_await countUp(P, 0.01, 1, [this](int n) {
        setText(score_1, n);
        setText(mainScore, n);
    });
    setText(score_1, P);
    setText(mainScore, P);

    setText(score_2, 0);
    setOutOf(scoreMaximum_2, totalCoins);
    setFill(coinsBar, 0);
    boxEntry(2);
    co_await engine::wait(1);
    finalScore += card.coins;
    co_await countUp(card.coins, 0.05, 2, [this, P, totalCoins](int n) {
        setText(score_2, n);
        setText(mainScore, P + n);
        setFill(coinsBar, share(n, totalCoins));
    });
    setFill(coinsBar, share(card.coins, totalCoins));
    setText(score_2, card.coins);
    setText(mainScore, finalScore);

    setText(score_3, 0);
    if (clocked) {
        setFill(fuelBar, (race ? race->gameTime : 0) / CLOCK_SECONDS);
        if (thirdIcon) thirdIcon->setTexture(clock);
        if (fuelBar) {
            fuelBar->setSprite(secondsBar);
            fuelBar->setColor(SECONDS_BAR_COLOUR);
        }
    } else {
        setFill(fuelBar, (race ? race->fuel : 0) / 100);
    }
    boxEntry(3);
    co_await engine::wait(1);
    ServiceBridge::LaunchAdInterstitial();
    const int third = card.third, before = P + card.coins;
    finalScore += third;
    co_await countUp(third, clocked ? 0.02 : 0.15, 3, [this, third, before, clocked](int n) {
        setText(score_3, n);
        setText(mainScore, before + n);
        setFill(fuelBar, float(third - n) / (clocked ? CLOCK_SECONDS : 10));
    });
    setText(score_3, third);
    setText(mainScore, finalScore);
    keepScores(card);
    co_await engine::wait(0.25);

    if (finalScore > 0 && coinTemplate && coinIcons[0] && coinIcons[4] && badge) {
        engine::GameObject& coin = world().instantiate(coinTemplate, badge->transform().parent());
        coin.transform().setPosition(coinIcons[0]->transform().position());
        engine::TweenOptions fly;
        fly.duration = 0.35f;
        fly.ease = engine::EaseType::InBack;
        engine::Tween::moveTo(coin, coinIcons[4]->transform().position(), fly);
        setText(totalCoinsLabel, keys::readInt(world().prefs(), keys::TOTAL_COINS, 0));
    }
    launchButtons();
    animationFlag = FINISHED;
}

void RaceCompletedStats::keepScores(const ScoreCard& card) {
    auto& prefs = world().prefs();
    int L = level();
    keys::addToCounter(prefs, keys::TOTAL_COINS, finalScore);
    prefs.setInt(keys::numbered(keys::MAXIMUM_SCORE, L), maximumScore);
    submitFinalScore(gameType(), finalScore);
    std::string record = keys::numbered(card.recordPrefix, L);
    if (keys::readInt(prefs, record, 0) < finalScore) {
        prefs.setInt(record, finalScore);
        if (bestStarIcon) bestStarIcon->setActive(true);
        SoundBase::play(&SoundBase::bestStar);
    }
}

}  // namespace bendway
