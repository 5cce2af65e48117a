/*
 * Gives a part's renderer the size under which it draws a lighter mesh or nothing; the part must
 * already have a MeshRenderer with a mesh.
 */
#include "game/scenes/FarStandIn.h"

#include "engine/render/MeshRenderer.h"
#include "game/scenes/ArtAssets.h"

namespace bendway::scenes {

engine::GameObject& useFarStandIn(engine::GameObject& g, const engine::MeshData& far,
                                  float vehicleRadius, float belowPixels) {
    // With a limit of 32, a part of radius 0.5 on a vehicle of radius 2 changes at 32 * 0.5 / 2 =
    // 8 pixels.
    engine::MeshRenderer& part = *g.getComponent<engine::MeshRenderer>();
    // The renderer sizes each part by its own bounds.
    float below = belowPixels * part.mesh->boundsRadius() / vehicleRadius;
    if (far.indices.empty()) {
        part.hideBelowPixels = below;
    } else if (far.triangleCount() < part.mesh->triangleCount()) {
        part.lowMesh = meshOf(far);
        part.lowBelowPixels = below;
    }
    return g;
}

}  // namespace bendway::scenes
