// The player's eight ridden machines as templates, each a tree with the
// Player script and every part it drives; the police variants start in the
// police paint with the light bar on.
#pragma once

#include <vector>

#include "engine/core/Templates.h"

namespace bendway::scenes {

std::vector<engine::Template> playerCarTemplates(bool police);

}  // namespace bendway::scenes
