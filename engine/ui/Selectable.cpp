/*
 * Keeps a widget's state and hands the matching colour to its target graphic, falling back on the
 * graphic of its own object; with neither, the state is still stored but nothing is tinted.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::setState(SelectionState s) {
    state_ = s;
    Graphic* g = targetGraphic.get();
    if (!g) g = getComponent<Graphic>();
    if (!g) return;
    switch (s) {
        case SelectionState::Normal:
            g->setTint(normalColor);
            break;
        case SelectionState::Highlighted:
            g->setTint(highlightedColor);
            break;
        case SelectionState::Pressed:
            g->setTint(pressedColor);
            break;
        case SelectionState::Disabled:
            g->setTint(disabledColor);
            break;
    }
}

}  // namespace engine
