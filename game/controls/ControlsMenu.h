// The controls page's script: every race action with its key and pad
// button; once the player picks an action, the next key or pad button is
// its new one (Escape or pad Back cancels). A key or button another action
// has is not taken silently: the page names the other action and the player
// swaps the two or cancels. It also restores the defaults, steps the stick's
// dead zone and the steering sensitivity and switches rumble. Each change is
// stored and handed to the input at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class ControlsMenu : public engine::Behaviour {
  public:
    struct Row {
        engine::Ref<engine::Text> label, key, padButton;
    };
    std::vector<Row> rows;  // as controls::actions()
    engine::Ref<engine::GameObject> prompt, conflict;
    engine::Ref<engine::Text> promptText, conflictText, swapText;
    engine::Ref<engine::Text> deadZoneText, sensitivityText, rumbleText;

    void ChooseAction(int index);
    void Swap();
    void CancelChoice();
    void RestoreDefaults();
    void StepDeadZone(int steps);
    void StepSensitivity(int steps);
    void ToggleRumble();

    void OnEnable() override;
    void Update() override;

  private:
    // A key (or pad button) the player pressed for the chosen action.
    struct Choice {
        bool pad = false;
        int code = 0;
    };
    void offer(Choice c);
    void take(int action, Choice c);
    void changed();
    void refresh();

    int chosen_ = -1;  // the action waiting for its key, or none
    int64_t promptFrame_ = -1;
    Choice pending_;  // asked about: it belongs to `holder_`
    int holder_ = -1;
};

}  // namespace bendway
