// The level map of a mode: which level the list shows, the hand-over after a
// won race, and the mode and stored-rank key prefix it publishes to the
// level buttons and the end-of-race screens.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class LevelSelection : public engine::Behaviour {
  public:
    // Shared with other scenes' scripts; they live for the whole run.
    static engine::Ref<LevelSelection> agent;
    static int gameType;
    static std::string gameTypeLevelName;  // the mode's stored-rank key prefix
    static int focusedLevel;               // the highest open level of the mode
    static int isAlertInProgress;          // 1 while the slide-in alert is up
    static std::string levelName;          // the current level, for the log only

    int animationFlag = 0;  // 1 while the list runs an unlock: its buttons wait
};

}  // namespace bendway
