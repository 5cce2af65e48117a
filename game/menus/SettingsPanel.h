// The settings screen's script: each setting's value as stored, the changes
// its buttons make (stored and applied at once), and the progress reset
// behind a confirmation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace bendway {

class SettingsPanel : public engine::Behaviour {
  public:
    enum class Setting {
        MasterVolume,
        MusicVolume,
        EffectsVolume,
        Effects,
        Mute,
        Display,
        WindowSize,
        Vsync,
        FrameCap,
        Steering,
        LevelMap,
    };

    // A row the player sees: the label beside the value.
    struct Row {
        std::string label;
        Setting setting;
        engine::Ref<engine::Text> value;
    };

    std::vector<Row> rows;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::GameObject> confirmPanel;  // YES / NO before a reset
    std::function<void()> onClose;

    // A volume down or up by a step, any other setting to its next choice.
    void change(Setting setting, int direction = 1);
    std::string valueText(Setting setting) const;
    void SetPlayerName(const std::string& typed);
    void AskResetProgress();
    void ResetProgress();
    void CancelReset();
    void Close();
    bool confirming() const;

    void OnEnable() override;
    // The window changes under the screen too (F11, a drag of its border).
    void Update() override;

  private:
    void refresh();
    void refreshRows();
};

}  // namespace bendway
