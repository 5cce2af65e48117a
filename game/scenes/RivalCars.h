// The grid's car templates: eight rivals (entries 0..7, one per machine)
// and four traffic vehicles (8..11).
#pragma once

#include <vector>

#include "engine/core/Templates.h"

namespace bendway::scenes {

std::vector<engine::Template> opponentTemplates();

}  // namespace bendway::scenes
