// Lets the keyboard and a pad work a panel of buttons: arrows or the d-pad
// move a visible focus between them, Enter or pad A presses the focused one,
// Escape or pad B runs the panel's back action. Only the topmost shown panel
// (highest canvas sort order, then the one shown last) takes keys, and not in
// the step it appears, so the key that opened it does not act on it; nor does
// any panel in the step one closes.
//
//     panel.addComponent<PanelKeys>().add(okButton).add(closeButton).back = [] { ... };
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/ButtonListener.h"

namespace engine {
class World;
}

namespace bendway {

class PanelKeys : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = 50;  // after scripts that open panels by key
    int executionOrder() const override { return EXECUTION_ORDER; }

    std::function<void()> back;
    std::vector<engine::Key> backKeys{engine::Key::Escape};
    std::vector<engine::PadButton> backPadButtons{engine::PadButton::B};
    // An input action (Input::configure) that goes back too, as bound when pressed.
    std::string backAction;

    // In the order focus starts from; arrows move by where they sit on screen.
    PanelKeys& add(engine::Button& button);
    PanelKeys& add(ButtonListener& button);

    // The shown panel that takes keys now, or none.
    static PanelKeys* topmost(engine::World& world);
    // The button in focus: its object, or none.
    engine::GameObject* focused() const;
    // Puts the focus on the listed button on `object`; nothing if none is.
    void focusOn(const engine::GameObject& object);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Entry {
        engine::Ref<engine::Button> button;
        engine::Ref<ButtonListener> listener;
        engine::GameObject* object() const;
        bool usable() const;
        void press() const;
    };

    int sortOrder() const;
    void moveFocus(engine::Vec2 direction);
    void readyFrameFor(engine::GameObject& button);
    void makeFrame();
    void showFocus();

    std::vector<Entry> entries_;
    int focus_ = 0;
    int64_t shownFrame_ = -1;
    uint64_t shownOrder_ = 0;
    bool wasTyping_ = false;
    engine::Ref<engine::RectTransform> frame_;
};

}  // namespace bendway
