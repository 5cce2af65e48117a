#include "game/scenes/FarStandIn.h"

#include "game/scenes/ArtAssets.h"

namespace bendway::scenes {

void useFarStandIn(engine::MeshRenderer& part, const engine::MeshData& far, float vehicleRadius,
                   float belowPixels) {
    // The renderer sizes each part by its own bounds.
    float below = belowPixels * part.mesh->boundsRadius() / vehicleRadius;
    if (far.indices.empty()) {
        part.hideBelowPixels = below;
    } else if (far.triangleCount() < part.mesh->triangleCount()) {
        part.lowMesh = meshOf(far);
        part.lowBelowPixels = below;
    }
}

}  // namespace bendway::scenes
