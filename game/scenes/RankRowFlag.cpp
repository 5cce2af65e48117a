/*
 * Keeps a board row's flag picture in step with the name in its label, by turning the name into a
 * flag index whenever the text changes.
 */
#include "game/scenes/RankRowFlag.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/art/Flags.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"
#include "game/vehicles/Player.h"

namespace bendway::scenes {

int RankRowFlag::flagOf(const std::string& name, const std::string& playerName, int playerFlag) {
    // The player is matched before the roster, so a rival of the same name cannot decide the flag.
    // Stored flags count from 1: 3 gives index 2, and 0 gives -1.
    if (!playerName.empty() && name == playerName)
        return playerFlag >= 1 && playerFlag <= art::FLAG_COUNT ? playerFlag - 1 : -1;
    for (int i = 0; i < Monitor::ROSTER_SIZE; ++i)
        if (Monitor::playerNames[size_t(i)] == name) return i % Monitor::FLAGS;
    return -1;
}

void RankRowFlag::Awake() {
    shown_.reserve(64);  // names change without allocating
}

void RankRowFlag::LateUpdate() {
    if (!nameLabel || !flagImage) return;
    // Only a changed name costs a look-up.
    if (!first_ && nameLabel->text() == shown_) return;
    // Needed because shown_ starts empty: a label that is blank at first would otherwise look
    // unchanged.
    first_ = false;
    shown_ = nameLabel->text();
    Player* me = GamePlay::player.get();
    int flag = flagOf(shown_, me ? me->name : std::string(),
                      keys::readInt(world().prefs(), keys::SELECTED_FLAG, 0));
    const engine::TexturePtr* picture = flag >= 0 ? &flags[size_t(flag)] : nullptr;
    flagImage->setEnabled(picture && *picture);
    if (picture && *picture) flagImage->setSprite({*picture});
}

}  // namespace bendway::scenes
