// What a race on the results screen is worth: the points of each score box,
// the race's final score (its coin award) and the most it could have earned.
#pragma once

#include <array>

namespace bendway {

struct RaceTally {
    int gameType = 0, rank = 1;
    std::array<int, 3> positionScores{30, 20, 10};
    int totalCoins = 0, coinsCollected = 0;
    float fuel = 0, gameTime = 0;
    int opponentsTakenDown = 0, totalDestroyed = 0;
};

struct ScoreCard {
    int boxOne = 0;  // place points, or takedowns or wrecks
    int coins = 0;
    int third = 0;   // fuel points, or whole seconds left
    int maximum = 0;
    const char* recordPrefix = "";  // the level's score record key before its number

    int finalScore() const { return boxOne + coins + third; }
};

ScoreCard scoreCard(const RaceTally& t);

}  // namespace bendway
