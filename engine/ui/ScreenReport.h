// What the player sees on the interface, for run reports: the canvases shown,
// every visible text and every live standard button with its state.
#pragma once

#include "engine/core/Json.h"

namespace engine {

class UiSystem;

// Lays the interface out first, so it reports the state of this moment.
Json screenReport(UiSystem& ui);

}  // namespace engine
