#include "game/results/ScoreCard.h"

#include <algorithm>

#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

ScoreCard scoreCard(const RaceTally& t) {
    ScoreCard c;
    c.recordPrefix = keys::bestScorePrefix(t.gameType);
    c.coins = t.coinsCollected;
    // An empty tank or a clock run out counts nothing, never less.
    if (isLapRace(t.gameType)) {
        c.boxOne = t.rank >= 1 && t.rank <= 3 ? t.positionScores[size_t(t.rank - 1)] : 0;
        c.third = std::max(0, int(t.fuel) / 10);
        c.maximum = t.positionScores[0] + int(0.75f * float(t.totalCoins)) + 5;
    } else {
        c.boxOne = t.gameType == GameType::POLICE_CHASE ? t.opponentsTakenDown * 10
                                                        : t.totalDestroyed * 5;
        c.third = std::max(0, int(t.gameTime));
        c.maximum = t.positionScores[0] + t.totalCoins + 20;
    }
    return c;
}

}  // namespace bendway
