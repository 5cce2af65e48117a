/*
 * Reduces a step's raw input to one pointer and the text keys. With neither mouse button nor touch
 * in use, the pointer is the mouse position with nothing pressed.
 */
#include "engine/ui/PointerState.h"

#include "engine/input/Input.h"

namespace engine {

PointerState pointerStateFrom(const Input& in) {
    PointerState s;
    // The up test keeps the mouse chosen in the step of its release, when the button is no longer
    // held.
    bool mouse = in.getMouseButton(0) || in.getMouseButtonDown(0) || in.getMouseButtonUp(0);
    if (!mouse && in.touchCount() > 0) {
        const Touch& t = in.getTouch(0);
        s.position = t.position;
        s.present = true;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.held = !s.released;
    } else {
        s.position = in.mousePosition();
        s.present = true;
        s.held = in.getMouseButton(0);
        s.pressed = in.getMouseButtonDown(0);
        s.released = in.getMouseButtonUp(0);
    }
    s.typed = std::string(in.inputString());
    s.backspaces = in.getKeyDown(Key::Backspace) ? 1 : 0;
    s.submit = in.getKeyDown(Key::Enter);
    return s;
}

}  // namespace engine
