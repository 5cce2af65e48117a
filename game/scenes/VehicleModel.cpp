/*
 * Assembles a vehicle for display as a small tree: a root under the given parent, the inner car
 * below it, and all other parts hung from the inner car so that they move together. The caller's
 * materials are used as passed, so a change to one shows on every part that wears it.
 */
#include "game/scenes/VehicleModel.h"

#include <string>

#include "engine/core/World.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Vehicles.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

GameObject& vehicleModel(World& w, GameObject& parent, int index, const MaterialPtr& paint,
                         const MaterialPtr& handle) {
    const art::PlayerVehicleModel& m = art::playerVehicle(index);
    GameObject& root = child(w, parent, "Vehicle" + std::to_string(index + 1));
    GameObject& inner = meshChild(w, root, "InnerCar", m.innerCar.position, meshOf(m.innerCar.mesh),
                                  vertexColored());
    auto part = [&](const char* name, const art::PartMesh& pm, const MaterialPtr& mat) {
        meshChild(w, inner, name, pm.position, meshOf(pm.mesh), mat);
    };
    // All three parts get the name "Painted", so a search by name cannot tell them apart.
    for (const art::PartMesh* pm : {&m.body, &m.tyres, &m.gloves}) part("Painted", *pm, paint);
    part("HandleBorder", m.handleBorder, handle);
    part("HandleDetails", m.handleDetails, textured(textureOf(art::handleDetails(0)), false));
    part("Rider", m.riderBody, vertexColored());
    part("Helmet", m.helmet, vertexColored());
    part("SpeedPointer", m.speedPointer, vertexColored(false));
    for (const art::WheelMesh& wheel : m.wheels)
        meshChild(w, inner, "Wheel", wheel.position, meshOf(wheel.mesh), vertexColored());
    return root;
}

}  // namespace bendway::scenes
