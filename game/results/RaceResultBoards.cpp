#include "game/results/RaceResultBoards.h"

#include "game/race/GamePlay.h"
#include "game/services/Leaderboard.h"
#include "game/services/ServiceBridge.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

RaceTally raceTally(int gameType, int rank) {
    RaceTally t;
    t.gameType = gameType;
    t.rank = rank;
    if (GamePlay* race = GamePlay::agent.get()) {
        t.totalCoins = race->totalCoins;
        t.coinsCollected = race->coinsCollected;
        t.fuel = race->fuel;
        t.gameTime = race->gameTime;
        t.opponentsTakenDown = race->opponentsTakenDown;
        t.totalDestroyed = race->totalDestroyed;
    }
    return t;
}

void submitRaceResult(int gameType, int level) {
    Vehicle* me = GamePlay::playerCar();
    GamePlay* race = GamePlay::agent.get();
    if (isLapRace(gameType) && me && me->reached == Reached::FINISHED)
        ServiceBridge::SubmitScore(leaderboard::timeBoard(gameType, level),
                                   leaderboard::hundredths(me->timeTaken));
    if (gameType == GameType::SHOOTING && race)
        ServiceBridge::SubmitScore(leaderboard::scoreBoard(gameType), race->shootingScore);
}

void submitFinalScore(int gameType, int finalScore) {
    if (gameType == GameType::POLICE_CHASE || gameType == GameType::SMASH_AND_CRASH)
        ServiceBridge::SubmitScore(leaderboard::scoreBoard(gameType), finalScore);
}

}  // namespace bendway
