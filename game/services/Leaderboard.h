// The local leaderboards, kept in the progress store: the best times of each
// level of the lap races (racing, knock-out) and the best scores of the other
// modes, each entry with the name and flag the player had when it was made.
// A board goes by the number the service bridge carries: the game type × 100,
// plus the level on a time board (101 is racing level 1, 230 knock-out level
// 30); a score board has no level (300 police chase, 400 smash and crash, 500
// shooting).
#pragma once

#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace bendway::leaderboard {

// Entries kept and shown per board.
inline constexpr int SIZE = 10;

struct Entry {
    int value = 0;  // hundredths of a second on a time board, else points
    std::string name;
    int flag = 0;  // as stored under "SelectedFlag": 1 to 16, 0 none
};

// Each 0 for a game type without such a board.
int timeBoard(int gameType, int level);
int scoreBoard(int gameType);
bool exists(int board);
int gameTypeOf(int board);
// 0 on a score board.
int levelOf(int board);
bool isTimeBoard(int board);

// Best first: the least time, the most points.
std::vector<Entry> entries(const engine::PrefStore& prefs, int board);
// Enters a positive value that makes the board, below the entries equal to
// it (the earlier run keeps its place), and drops what falls off the end.
// Returns its place, or 0 when it did not make the board.
int submit(engine::PrefStore& prefs, int board, const Entry& entry);

// As the race clock shows it: whole hundredths, the rest cut off.
int hundredths(float seconds);
// The time a board keeps, for the race's time text.
float seconds(int hundredths);

// The stored "PlayerName", or "You" until one is typed.
std::string playerName(const engine::PrefStore& prefs);

}  // namespace bendway::leaderboard
