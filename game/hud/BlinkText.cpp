/*
 * Hands the blinking of its base class the Text component found on its own object.
 */
#include "game/hud/BlinkText.h"

#include "engine/core/GameObject.h"

namespace bendway {

void BlinkText::Awake() {
    graphics_.text = getComponent<engine::Text>();
}

}  // namespace bendway
