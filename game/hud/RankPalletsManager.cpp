/*
 * Keeps a six-row board in step with a table of names by race position. Update throttles the work,
 * updatePallets picks the positions to show from the player's rank, and a changed name is either
 * written at once or handed to setNameLabel, a sequence that flips the row. Lookups share one
 * buffer, so a flip carries its own copy of the name.
 */
#include "game/hud/RankPalletsManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "game/race/GamePlay.h"
#include "game/state/NameText.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

engine::Ref<RankPalletsManager> RankPalletsManager::agent;

namespace {

// Length of each half of a flip; shrinking and growing together take 0.4 s, the same as the
// refresh interval.
constexpr float FLIP_SECONDS = 0.2f;

}  // namespace

void RankPalletsManager::Awake() {
    agent = this;
    namesAsPerPositions.fill(EMPTY_NAME);
    // Any cut name fits, so these do not grow in play.
    nameShown_.reserve(CUT_NAME_BYTES);
    playerShown_.reserve(CUT_NAME_BYTES);
    // The board belongs to lap races alone.
    if (keys::readInt(world().prefs(), keys::GAME_TYPE, 0) != GameType::LAP_RACE)
        gameObject().setActive(false);
}

void RankPalletsManager::OnDestroy() {
    // Another board may have taken agent in its own Awake, so only the current holder clears it.
    if (agent == this) agent = nullptr;
}

void RankPalletsManager::Update() {
    // Set again each step, so the interval is 0.4 s whatever was stored in the field before.
    updateInterval = 0.4f;
    // Real time, so the board keeps up while the race is paused.
    double now = world().time().realtimeSinceStartup;
    if (lastInterval + updateInterval < now) {
        lastInterval = now;
        updatePallets();
    }
}

const std::string& RankPalletsManager::getNameAt(int indx) const {
    if (indx < 0 || indx >= POSITIONS) return nameShown_.assign(EMPTY_NAME);
    cutName(namesAsPerPositions[size_t(indx)], NAME_CUT, nameShown_);
    return nameShown_;
}

engine::Seq RankPalletsManager::setNameLabel(int indx, CutName name) {
    engine::Ref<engine::Text> label = nameLabels[size_t(indx)];
    if (!label) co_return;
    engine::Tween::stop(label->gameObject());
    engine::Tween::scaleTo(label->gameObject(), {1, 0, 1}, {.duration = FLIP_SECONDS});
    co_await engine::wait(FLIP_SECONDS);

    // The label is held as a Ref and tested again because it may have been destroyed during the
    // wait.
    if (!label) co_return;
    label->setText(name.view());
    engine::Tween::stop(label->gameObject());
    engine::Tween::scaleTo(label->gameObject(), {1, 1, 1}, {.duration = FLIP_SECONDS});

    engine::Text* position = positionLabels[size_t(indx)].get();
    engine::Transform* row = position ? position->transform().parent() : nullptr;
    engine::UiImage* background = row ? row->gameObject().getComponent<engine::UiImage>() : nullptr;
    if (!background) co_return;
    Vehicle* player = GamePlay::playerCar();
    // The row shows the name cut, so the player's name is compared cut alike.
    if (player) cutName(player->name, NAME_CUT, playerShown_);
    bool isPlayer = player && name.view() == playerShown_;
    background->setColor(isPlayer ? PLAYER_ROW : engine::Color{1, 1, 1, 1});
}

void RankPalletsManager::flipRow(int row, int element) {
    engine::Text* label = nameLabels[size_t(row)].get();
    if (!label) return;
    const std::string& name = getNameAt(element);
    // Comparing first keeps an unchanged row from flipping. The CutName copy is needed because the
    // next row's lookup overwrites the buffer that `name` refers to.
    if (label->text() != name) startSequence(setNameLabel(row, CutName(name)));
}

void RankPalletsManager::writeRow(int row, int element) {
    engine::Text* label = nameLabels[size_t(row)].get();
    if (!label) return;
    const std::string& name = getNameAt(element);
    if (label->text() != name) label->setText(name);
}

void RankPalletsManager::updatePallets() {
    Vehicle* player = GamePlay::playerCar();
    int r = player ? player->rank : 0;

    // Race positions shown by rows 3 to 5; rows 0 to 2 always show 1 to 3.
    int firstOfWindow = r <= 4 ? 4 : r <= 14 ? r - 1 : 14;
    // With r = 9 the window starts at 8, so rows 3 to 5 show positions 8, 9 and 10 from elements
    // 7, 8 and 9. For r = 15 or 16 it stays at 14, which ends on element 15, the last in the
    // table. Without a player r is 0 and the first six places are shown.
    if (r <= 4) {
        for (int i = 0; i < ROWS; ++i) flipRow(i, i);
    } else {
        for (int i = 0; i < 3; ++i) writeRow(i, i);
        for (int i = 3; i < ROWS; ++i) flipRow(i, firstOfWindow + (i - 3) - 1);
    }

    for (int i = 0; i < ROWS; ++i) {
        int position = i < 3 ? i + 1 : firstOfWindow + (i - 3);
        engine::Text* label = positionLabels[size_t(i)].get();
        // Twelve bytes hold any 32-bit int: a sign, ten digits and the terminator.
        char shown[12];
        std::snprintf(shown, sizeof shown, "%d", position);
        // Unchanged labels keep their laid-out glyphs.
        if (label && label->text() != shown) label->setText(shown);
    }
}

}  // namespace bendway
