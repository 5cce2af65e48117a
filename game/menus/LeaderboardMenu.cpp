/*
 * Picks a board from a game type and, for lap races, a level, then reads its entries and fills the
 * rows. Start, the tabs and the two arrows settle the type or lapLevel_ and end in show(), which
 * redraws the screen. lapLevel_ is kept while a score mode is shown, so going back to a lap race
 * returns to the same level.
 */
#include "game/menus/LeaderboardMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/LevelData.h"
#include "game/menus/MenuNavigation.h"
#include "game/menus/PanelKeys.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

namespace {

constexpr const char* MAIN_MENU_SCENE = "MainMenu";

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

// Matches by name, so rows set under an earlier name are no longer marked once the player changes
// it.
bool LeaderboardMenu::own(const leaderboard::Entry& entry) const {
    return entry.name == leaderboard::playerName(world().prefs());
}

void LeaderboardMenu::Start() {
    // Opens on the board of the race played last.
    const engine::PrefStore& prefs = world().prefs();
    // 0 is "not chosen yet" for both.
    int type = keys::readInt(prefs, keys::GAME_TYPE, GameType::LAP_RACE);
    if (type == 0) type = GameType::LAP_RACE;
    lapLevel_ = std::max(1, keys::readInt(prefs, keys::SELECTED_LEVEL, 1));
    show(type);
    // Keys start on the tab shown.
    if (auto* keys = gameObject().getComponent<PanelKeys>(); keys && modeTabs[size_t(type - 1)])
        keys->focusOn(modeTabs[size_t(type - 1)]->gameObject());
}

void LeaderboardMenu::ShowMode(int gameType) {
    SoundBase::play(&SoundBase::click);
    show(gameType);
}

void LeaderboardMenu::NextBoard() {
    int type = leaderboard::gameTypeOf(board_);
    // The type is worked out from the board shown. Outside the lap races there is no level to step
    // through, so the handler leaves before the click sound.
    if (!isLapRace(type)) return;
    SoundBase::play(&SoundBase::click);
    // Levels count from 1, so the remainder is taken before the 1 is added: the last level gives 0
    // + 1, the first.
    lapLevel_ = lapLevel_ % LEVEL_COUNT + 1;
    show(type);
}

void LeaderboardMenu::PreviousBoard() {
    int type = leaderboard::gameTypeOf(board_);
    if (!isLapRace(type)) return;
    SoundBase::play(&SoundBase::click);
    // One step back in the same ring; the 2 is the step plus the shift to counting from 0. Level 1
    // gives LEVEL_COUNT - 1, plus 1, the last level.
    lapLevel_ = (lapLevel_ + LEVEL_COUNT - 2) % LEVEL_COUNT + 1;
    show(type);
}

void LeaderboardMenu::GoToMainMenu() {
    goToScene(world(), loading.get(), MAIN_MENU_SCENE);
}

void LeaderboardMenu::show(int gameType) {
    bool times = isLapRace(gameType);
    board_ = times ? leaderboard::timeBoard(gameType, lapLevel_)
                   : leaderboard::scoreBoard(gameType);
    // Read once board_ is set and before the rows are filled: showRow() chooses the value's format
    // by board_ and gets pointers into shown_.
    shown_ = leaderboard::entries(world().prefs(), board_);
    for (int t = 0; t < MODES; ++t)
        if (modeTabs[size_t(t)])
            modeTabs[size_t(t)]->setColor(t + 1 == gameType ? chosenTabColor : tabColor);
    if (previousBoardButton) previousBoardButton->setActive(times);
    if (nextBoardButton) nextBoardButton->setActive(times);
    setText(boardCaption, times ? "LEVEL " + std::to_string(lapLevel_) + "  BEST TIMES"
                                : std::string("BEST SCORES"));
    setText(valueHeading, times ? "TIME" : "SCORE");
    setText(emptyLabel, times ? "No times yet: finish this level to set one."
                              : "No scores yet: play this mode to set one.");
    if (emptyLabel) emptyLabel->gameObject().setActive(shown_.empty());
    // Rows past the last entry get a null and have their strip switched off, so they do not show
    // the previous board's text.
    for (size_t i = 0; i < rows.size(); ++i)
        showRow(rows[i], int(i) + 1, i < shown_.size() ? &shown_[i] : nullptr);
}

void LeaderboardMenu::showRow(Row& row, int place, const leaderboard::Entry* entry) {
    if (row.strip) row.strip->gameObject().setActive(entry != nullptr);
    if (!entry) return;
    if (row.strip) row.strip->setColor(own(*entry) ? ownRowColor : rowColor);
    setText(row.place, std::to_string(place));
    setText(row.name, entry->name);
    setText(row.value, leaderboard::isTimeBoard(board_)
                           ? GamePlay::getTimeString(leaderboard::seconds(entry->value))
                           : std::to_string(entry->value));
    if (!row.flag) return;
    // A flag out of the pictures' range (or none) shows nothing.
    bool known = entry->flag >= 1 && entry->flag <= int(flags.size());
    row.flag->gameObject().setActive(known);
    if (known) row.flag->setTexture(flags[size_t(entry->flag - 1)]);
}

}  // namespace bendway
