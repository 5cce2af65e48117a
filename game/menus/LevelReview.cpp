/*
 * Fills the preview from the store and Monitor, then hands over to the race or the level map by
 * loading a scene. Start draws the field first and shows the level after it; drawField() can also
 * be called by itself for a new draw. Labels, images and strips that are not set are skipped.
 */
#include "game/menus/LevelReview.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"

namespace bendway {

engine::Ref<LevelReview> LevelReview::agent;

void LevelReview::drawField() {
    Monitor::shufflePlayerIndexes();
    // Read after the shuffle, so that the rows show the new draw.
    std::vector<int> rivals = Monitor::getSelectedPlayersIndexes();
    for (int r = 0; r < Monitor::RIVALS; ++r) {
        int x = rivals[size_t(r)];
        if (engine::Text* name = playerNameLabels[size_t(r)].get())
            name->setText(Monitor::playerNames[size_t(x)]);
        // One index picks both the name and the flag, so a given rival name comes with the same
        // flag in each draw.
        showFlag(r, x % Monitor::FLAGS);
    }
    engine::PrefStore& prefs = world().prefs();
    std::string me = keys::readString(prefs, keys::PLAYER_NAME, DEFAULT_PLAYER_NAME);
    if (engine::Text* name = playerNameLabels[PLAYER_ROW].get())
        name->setText(me.empty() ? DEFAULT_PLAYER_NAME : me);
    // The store counts flags from 1 and showFlag() from 0: a stored 3 is flagImages[2].
    showFlag(PLAYER_ROW, keys::readInt(prefs, keys::SELECTED_FLAG) - 1);
    if (engine::UiImage* strip = imgStrips[PLAYER_ROW].get()) strip->setColor(PLAYER_ROW_COLOR);
}

// A flag the store does not hold (no choice made yet) shows no picture.
void LevelReview::showFlag(int row, int flagIndex) {
    engine::RawImage* image = rwFlags[size_t(row)].get();
    if (!image) return;
    bool known = flagIndex >= 0 && flagIndex < int(flagImages.size());
    image->setEnabled(known);
    if (known) image->setTexture(flagImages[size_t(flagIndex)]);
}

int LevelReview::level() const {
    int stored = keys::readInt(world().prefs(), keys::SELECTED_LEVEL, 1);
    // With 10 pictures, a stored 0 gives 1 and a stored 12 gives 10. The inner max keeps the upper
    // bound at 1 when there are no pictures, which is why Start tests the size again before it
    // indexes.
    return std::clamp(stored, 1, std::max(1, int(levelImages.size())));
}

// The field is drawn once every script is awake: a flag button on the
// screen stores the first flag as it wakes, and the draw must avoid it.
void LevelReview::Start() {
    drawField();
    agent = this;
    if (loading) loading->setActive(false);
    int n = level();
    if (rwLevelDisplay && size_t(n) <= levelImages.size())
        rwLevelDisplay->setTexture(levelImages[size_t(n - 1)]);
    if (levelNameLabel) levelNameLabel->setText("Level " + std::to_string(n));
}

void LevelReview::StartGame() {
    displayLoading();
    world().scenes().load(RACE_SCENE);
    SoundBase::play(&SoundBase::click);
}

void LevelReview::GoToLevels() {
    displayLoading();
    world().scenes().load(LEVELS_SCENE);
    SoundBase::play(&SoundBase::click);
}

void LevelReview::displayLoading() {
    if (loading) loading->setActive(true);
}

}  // namespace bendway
