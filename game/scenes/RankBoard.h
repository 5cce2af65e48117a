// The lap race's standings board: six rows (place, flag, driver name) under
// the track map, the top three apart from the three around the player.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* RANK_BOARD = "RankBoard";

// Built on the race canvas `hud`; the board script hides it outside lap races.
engine::GameObject& buildRankBoard(engine::World& world, engine::GameObject& hud);

}  // namespace bendway::scenes
