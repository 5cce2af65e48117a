// Far away, a vehicle's parts draw their stand-ins from its far model
// (art::Detail::Far), or nothing where the stand-in left a part out. Every
// part changes at the same distance: what counts is the whole vehicle's size
// on screen, not the part's.
#pragma once

#include "engine/content/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace bendway::scenes {

// A vehicle whose bounding sphere is narrower than this on screen, in pixels,
// draws its stand-in: it is then about 6 pixels tall and its square edges are
// under a pixel. The track map shows every car larger (15 pixels and more),
// where the rounded edges' shading still shows, so the map draws them whole.
inline constexpr float FAR_BELOW_PIXELS = 14;

// `part` draws the full mesh; `far` is its stand-in; `vehicleRadius` the
// vehicle's bounding radius in the part's units.
void useFarStandIn(engine::MeshRenderer& part, const engine::MeshData& far, float vehicleRadius);

}  // namespace bendway::scenes
