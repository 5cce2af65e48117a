/*
 * Ranked boards are kept in the preference store, with a value, name and flag for each place. A
 * board's number carries its game type and level, and from that follows whether the lower time or
 * the higher score wins. submit reads the stored list, inserts the entry and writes back the
 * places that changed; 0 stands for no board and for no place.
 */
#include "game/services/Leaderboard.h"

#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "game/content/LevelData.h"
#include "game/menus/LevelReview.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway::leaderboard {

namespace {

constexpr int PER_TYPE = 100;

bool better(int board, int a, int b) {
    // Strict on both sides, so an equal result ranks below the one that was there first.
    return isTimeBoard(board) ? a < b : a > b;
}

void write(engine::PrefStore& prefs, int board, int place, const Entry& e) {
    prefs.setInt(keys::leaderboardKey(keys::LEADERBOARD_VALUE, board, place), e.value);
    prefs.setString(keys::leaderboardKey(keys::LEADERBOARD_NAME, board, place), e.name);
    prefs.setInt(keys::leaderboardKey(keys::LEADERBOARD_FLAG, board, place), e.flag);
}

}  // namespace

int timeBoard(int gameType, int level) {
    // For a lap race of type 3, level 7 gives 307, which gameTypeOf and levelOf split back into 3
    // and 7. Level 0 is left to score boards.
    return isLapRace(gameType) ? gameType * PER_TYPE + level : 0;
}

int scoreBoard(int gameType) {
    // The range test relies on the scored types being consecutive in GameType.
    bool scored = gameType >= GameType::POLICE_CHASE && gameType <= GameType::SHOOTING;
    return scored ? gameType * PER_TYPE : 0;
}

int gameTypeOf(int board) {
    return board / PER_TYPE;
}

int levelOf(int board) {
    return board % PER_TYPE;
}

bool isTimeBoard(int board) {
    return levelOf(board) != 0;
}

bool exists(int board) {
    if (board <= 0) return false;
    int type = gameTypeOf(board), level = levelOf(board);
    return level == 0 ? scoreBoard(type) != 0 : level <= LEVEL_COUNT && timeBoard(type, level) != 0;
}

std::vector<Entry> entries(const engine::PrefStore& prefs, int board) {
    std::vector<Entry> out;
    if (!exists(board)) return out;
    for (int place = 1; place <= SIZE; ++place) {
        auto key = [&](const char* prefix) { return keys::leaderboardKey(prefix, board, place); };
        Entry e;
        e.value = keys::readInt(prefs, key(keys::LEADERBOARD_VALUE));
        // Reading stops at the first gap, so places must be filled from 1 without holes; submit
        // keeps this by refusing values of 0 or less.
        if (e.value == 0) break;  // an empty place, or a value that is none
        e.name = keys::readString(prefs, key(keys::LEADERBOARD_NAME));
        e.flag = keys::readInt(prefs, key(keys::LEADERBOARD_FLAG));
        out.push_back(std::move(e));
    }
    return out;
}

int submit(engine::PrefStore& prefs, int board, const Entry& entry) {
    if (!exists(board) || entry.value <= 0) return 0;
    std::vector<Entry> list = entries(prefs, board);
    // Finds the first entry the new one beats: on a score board holding 900, 500 and 300, another
    // 500 stops at 300 and takes place 3.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Entry& e) { return better(board, entry.value, e.value); });
    int place = int(at - list.begin()) + 1;
    // Reached when a full board has no worse entry; a shorter board takes the entry at its end.
    if (place > SIZE) return 0;
    list.insert(at, entry);
    list.resize(std::min<size_t>(list.size(), SIZE));
    // Only the places from the new entry down change.
    for (int p = place; p <= int(list.size()); ++p) write(prefs, board, p, list[size_t(p - 1)]);
    return place;
}

int hundredths(float seconds) {
    // Cuts off the rest: 61.239 s becomes 6123, which seconds() turns back into about 61.235.
    return int(seconds * 100);
}

float seconds(int hundredths) {
    // The middle of the hundredth, so that rounding never shows the one before.
    return (float(hundredths) + 0.5f) / 100;
}

std::string playerName(const engine::PrefStore& prefs) {
    std::string name = keys::readString(prefs, keys::PLAYER_NAME);
    return name.empty() ? LevelReview::DEFAULT_PLAYER_NAME : name;
}

}  // namespace bendway::leaderboard
