#include "game/scenes/RivalCars.h"

#include <string>

#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Vehicles.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/RoadRider.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

MeshData markerMesh() {
    // A downward arrow over the car.
    MeshData m = MeshBuilder::box({0, 0.45f, 0}, {0.25f, 0.6f, 0.25f}, Color32{255, 60, 40, 255});
    MeshBuilder::append(
        m, MeshBuilder::box({0, 0.05f, 0}, {0.6f, 0.2f, 0.25f}, Color32{255, 60, 40, 255}));
    return m;
}

GameObject& buildCar(World& w, const art::OpponentModel& m, const std::string& name,
                     const TexturePtr& paint) {
    GameObject& root = w.createObject(name);
    root.setTag("Opponent");
    auto& car = root.addComponent<RoadRider>();
    meshChild(w, root, "Body", {0, 0, 0}, meshOf(m.body), textured(paint));
    meshChild(w, root, "Details", {0, 0, 0}, meshOf(m.details), vertexColored());
    GameObject& wheels = child(w, root, "Wheels");
    for (size_t i = 0; i < m.wheels.size(); ++i)
        meshChild(w, wheels, "Wheel" + std::to_string(i), m.wheels[i].position,
                  meshOf(m.wheels[i].mesh), vertexColored());
    car.wheelsParent = wheels;
    GameObject& pointer = meshChild(w, root, "Pointer", m.pointer,
                                    namedMesh("carMarker", markerMesh), vertexColored(false));
    pointer.setActive(false);
    root.addComponent<BoxCollider>(Vec3(0, m.size.y / 2, 0), m.size).isTrigger = true;
    return root;
}

}  // namespace

std::vector<Template> opponentTemplates() {
    std::vector<Template> out;
    for (int i = 0; i < art::RIVAL_VEHICLE_COUNT; ++i)
        out.push_back({"Rival_" + std::to_string(i + 1), [i](World& w) -> GameObject& {
                           const art::OpponentModel& m = art::rivalVehicle(i);
                           return buildCar(w, m, "Rival_" + m.name,
                                           textureOf(art::rivalPaint(i * 2)));
                       }});
    for (int i = 0; i < art::TRAFFIC_VEHICLE_COUNT; ++i)
        out.push_back({"Traffic_" + std::to_string(i + 1), [i](World& w) -> GameObject& {
                           const art::OpponentModel& m = art::trafficVehicle(i);
                           return buildCar(
                               w, m, "Traffic_" + m.name,
                               textureOf(art::targetPaint(i % art::TARGET_COLOR_COUNT + 1)));
                       }});
    return out;
}

}  // namespace bendway::scenes
