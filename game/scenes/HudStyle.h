// The colours the race's interface panels and labels share.
#pragma once

#include "engine/core/Math.h"

namespace bendway::scenes::hud {

inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color YELLOW{1, 0.86f, 0.2f, 1};
inline const engine::Color PANEL{0.04f, 0.06f, 0.1f, 0.55f};
// Captions beside the figures of the end screens.
inline const engine::Color SOFT{0.75f, 0.82f, 0.95f, 1};

}  // namespace bendway::scenes::hud
