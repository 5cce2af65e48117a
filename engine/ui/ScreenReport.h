// What the player sees on the interface, for run reports: the canvases shown,
// every visible text and every live standard button with its state.
#pragma once

#include "engine/core/Json.h"

namespace engine {

class UiSystem;
class Graphic;

// Drawn this moment and not invisible: active, enabled, not transparent, not
// shrunk to nothing (pop-ups wait at scale 0).
bool shownOnScreen(const Graphic& graphic);

// Lays the interface out first, so it reports the state of this moment.
Json screenReport(UiSystem& ui);

}  // namespace engine
