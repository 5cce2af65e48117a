/*
 * Keeps the last rumble asked for while a pad was connected.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::rumble(float strength, float seconds) {
    if (!gamepadConnected()) return;
    rumbleStrength_ = strength;
    rumbleSeconds_ = seconds;
}

}  // namespace engine
