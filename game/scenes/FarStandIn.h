// Far away, a vehicle's parts draw their stand-ins from its far model
// (art::Detail::Far), or nothing where the stand-in left a part out. What
// counts is the whole vehicle's size on screen, not the part's, so parts of
// a kind change together.
#pragma once

#include "engine/content/MeshData.h"
#include "engine/core/GameObject.h"

namespace bendway::scenes {

// Below these sizes on screen (the vehicle's bounding sphere's diameter in
// pixels) a vehicle's parts draw their stand-ins. Frame, rider and wheels
// change at 32: the car is then about 13 pixels tall and their fewer
// segments are under a pixel. Painted parts wait until 14, about 6 pixels
// tall: their rounded edges' shading shows on the track map, where every car
// is 15 pixels and more.
inline constexpr float FAR_BELOW_PIXELS = 32;
inline constexpr float FAR_PAINT_BELOW_PIXELS = 14;

// `part`'s renderer draws the full mesh; `far` is its stand-in;
// `vehicleRadius` the vehicle's bounding radius in the part's units. Gives
// back `part`.
engine::GameObject& useFarStandIn(engine::GameObject& part, const engine::MeshData& far,
                                  float vehicleRadius, float belowPixels);

}  // namespace bendway::scenes
