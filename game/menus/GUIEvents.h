// The main menu's buttons: the player's name, the five modes (locked ones
// show a bubble), the unavailable drift mode, help, leaderboard and quit.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/seq/Seq.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace bendway {

class GUIEvents : public engine::Behaviour {
  public:
    // Racing levels beyond the first that open the special modes.
    static constexpr int SMASH_N_CRASH_TO_UNLOCK = 5;

    // Shared with other scenes' scripts for the whole run.
    static int isAlertActived;  // 1 from a mode's unlock until its alert is closed
    // Racing levels beyond the first that open the special modes; the level
    // map tells of them by the same numbers.
    static int _smashNCrashToUnlock;
    static int _policeCrashToUnlock;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::InputField> playerNameField;
    // The bubble: its first child is the label; its parent shows the unlock
    // picture, whose close control is unlockPictureClose.
    engine::Ref<engine::RectTransform> levelLockAlert;
    engine::Ref<engine::GameObject> unlockPictureClose;
    // The first child of the first three is the lock icon.
    engine::Ref<engine::RectTransform> policeCrashButton, smashNCrashButton, shootingButton,
        driftButton;
    int smashNCrashToUnlock = SMASH_N_CRASH_TO_UNLOCK;
    bool unlockLevels = false;  // developer switch: the modes count as open

    // Built when the script starts.
    std::string smashNCrashDisToUnlock, policeCrashDisTounlock, shootingDisToUnlock, drift_dis;
    int inProgress = 0;  // the bubble up: 0 none, 1 smash, 2 chase, 3 drift, 5 shooting
    int pref_PlaySmashAndCrash = 0;  // open racing levels among 2 to 30, or the threshold

    void Awake() override;
    void Start() override;

    bool modesUnlocked() const { return pref_PlaySmashAndCrash >= smashNCrashToUnlock; }
    bool unlockPictureShown() const;

    void PlayRally();
    void PlayKnockOut();
    void PlayHP();
    void PlaySmashAndCrash();
    void PlayShooting();
    void PlayDrift();
    void LaunchLeaderboards();
    void GoToHelp();
    void GoToSettings();
    void DisableUnlockAlert();
    // Ends the game; the store has kept every value as it was written.
    void QuitGame();

  private:
    void CheckUnlockGameMode();
    void PopUpAlert(int num);
    engine::Seq DisableAlert1();
    void bubble(int num, int mode);
    void playMode(int gameType, const char* scene);
    void shrinkBubble();
    void setUnlockPicture(bool on);

    engine::SeqHandle disableAlert_;
};

}  // namespace bendway
