// The report section "leaderboard": the board shown (its number, mode, level
// and caption), its rows as shown (place, flag, name, time or score, whether
// the row is the player's), the empty board's line, and the orbit camera's view.
#pragma once

namespace engine {
class World;
}

namespace bendway {
class LeaderboardMenu;
}

namespace bendway::scenes {

void addLeaderboardReport(engine::World& world, LeaderboardMenu& menu);

}  // namespace bendway::scenes
