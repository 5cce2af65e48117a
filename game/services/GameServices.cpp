/*
 * Scripts leave their requests in ServiceBridge fields, and each LateUpdate takes up at most one
 * score and one launch. The score is handled first, so one left in the same step as a launch is
 * stored before the leaderboard scene is requested.
 */
#include "game/services/GameServices.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/Leaderboard.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"

namespace bendway {

void GameServices::LateUpdate() {
    // Board 0 is none: the bridge starts there, and a taken request goes back to it.
    if (ServiceBridge::lbNumber != 0) {
        engine::PrefStore& prefs = world().prefs();
        leaderboard::Entry entry{ServiceBridge::lbScore, leaderboard::playerName(prefs),
                                 keys::readInt(prefs, keys::SELECTED_FLAG)};
        int place = leaderboard::submit(prefs, ServiceBridge::lbNumber, entry);
        world().log().line("Leaderboard " + std::to_string(ServiceBridge::lbNumber) + ": " +
                           std::to_string(entry.value) + " place " + std::to_string(place));
        // Cleared even when submit refused the score with place 0, so each request is tried once.
        ServiceBridge::lbNumber = 0;
        ServiceBridge::lbScore = 0;
    }
    if (ServiceBridge::lbLaunch) {
        ServiceBridge::lbLaunch = false;
        world().scenes().load(LEADERBOARD_SCENE);
    }
}

}  // namespace bendway
