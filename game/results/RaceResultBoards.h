// What an ended race is worth and what it puts on the leaderboards, through
// the service bridge, when its end screen opens: a finished lap race its time
// on the level's board; a police chase or a smash and crash its final score,
// as the results screen counts it; a shooting run its points.
#pragma once

#include "game/results/ScoreCard.h"

namespace bendway {

// The running race's figures, with the place scores at their defaults.
RaceTally raceTally(int gameType, int rank);
void submitRaceResult(int gameType, int level, int rank);

}  // namespace bendway
