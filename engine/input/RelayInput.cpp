#include "engine/input/RelayInput.h"

namespace engine {

void RelayInput::relay(const InputFrame& f) {
    // A pad change drops the pad's queued presses, as the device layer does.
    if (f.newPadSession) {
        setGamepadConnected(false);
        if (f.padConnected) setGamepadConnected(true);
    }
    events().insert(events().end(), f.events.begin(), f.events.end());
    setMouse(f.mousePosition, f.mouseDelta);
    addWheel(f.wheel);
    appendText(f.text);
    setStick(f.stick);
    setTriggers(f.leftTrigger, f.rightTrigger);
    setSensorTilt(f.tilt);
}

}  // namespace engine
