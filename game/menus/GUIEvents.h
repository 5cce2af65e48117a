// The main menu's buttons: the player's name, the five modes (locked ones
// show a bubble), the unavailable drift mode, help, leaderboard and back.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class GUIEvents : public engine::Behaviour {
  public:
    // Shared with other scenes' scripts for the whole run.
    static int isAlertActived;  // 1 from a mode's unlock until its alert is closed
    // Racing levels beyond the first that open the special modes; the level
    // map tells of them by the same numbers.
    static int _smashNCrashToUnlock;
    static int _policeCrashToUnlock;
};

}  // namespace bendway
