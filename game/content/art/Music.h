// Chiptune-style music loops for the sound bank: lead, bass and drums
// rendered on a step grid and wrapped so each loop repeats seamlessly.
#pragma once

#include <cstddef>

#include "engine/content/ClipData.h"

namespace bendway::art {

enum class MusicTrack { Gameplay1, Gameplay2, Gameplay3, Menu };

// Normalised to the bank's peak; 10 to 20 seconds long.
engine::ClipData renderMusic(MusicTrack track);

// Folds everything past `length` samples back onto the start, so notes
// ringing over the loop point carry on at the beginning, then cuts.
void wrapTail(engine::ClipData& clip, size_t length);

}  // namespace bendway::art
