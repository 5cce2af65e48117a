// What an ended race puts on the leaderboards, through the service bridge:
// a finished lap race its time on the level's board, a shooting run its
// points, a police chase or a smash and crash its final score, as the results
// screen counts it. Each race submits one of them: the bridge holds only the last.
#pragma once

#include "game/results/ScoreCard.h"

namespace bendway {

// The running race's figures, with the place scores at their defaults.
RaceTally raceTally(int gameType, int rank);
// A finished lap race's time, or a shooting run's points; nothing otherwise.
void submitRaceResult(int gameType, int level);
// A police chase's or a smash and crash's final score; nothing otherwise.
void submitFinalScore(int gameType, int finalScore);

}  // namespace bendway
