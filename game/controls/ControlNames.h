// The names the controls page and the help show for keys and pad buttons.
#pragma once

#include <string>

#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

namespace bendway::controls {

// "LEFT SHIFT", "UP", "F5", "A"; empty for Key::None.
std::string keyName(engine::Key key);
// "A", "START", "D-PAD LEFT", "RT".
std::string padButtonName(engine::PadButton button);

}  // namespace bendway::controls
