// The colours the race's interface panels and labels share.
#pragma once

#include "engine/core/Math.h"

namespace bendway::scenes::hud {

inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color YELLOW{1, 0.86f, 0.2f, 1};
inline const engine::Color PANEL{0.04f, 0.06f, 0.1f, 0.55f};

}  // namespace bendway::scenes::hud
