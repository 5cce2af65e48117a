// Base of the widgets that take the pointer (buttons, input fields): an
// interactable flag and the tint of the target graphic for each state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
  public:
    Selectable() : Component(UiKind::Selectable) {}
    bool interactable = true;
    // Tinted by state; the graphic on the widget's own object when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    SelectionState state() const { return state_; }
    bool usable() const { return interactable && isActiveAndEnabled(); }

    // Pointer events, sent by the interface system.
    virtual void pointerDown() {}
    virtual void pointerClick() {}

    // The system sets the state each update; the tint follows.
    void setState(SelectionState s);

  private:
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
