// The game-services layer of the local leaderboard: it takes the requests the
// service bridge leaves for it, enters a submitted score on its board under
// the player's name and flag, and opens the leaderboard scene when asked.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class GameServices : public engine::Behaviour {
  public:
    static constexpr const char* LEADERBOARD_SCENE = "Leaderboard";

    // After the step's scripts have asked, before the step's scene load.
    void LateUpdate() override;
};

}  // namespace bendway
