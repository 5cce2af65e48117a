/*
 * Supplies the grid's cars as templates, each a name with a function that puts one car together in
 * the world it is given. Rivals and traffic share one builder, which takes the model, its far
 * version and a paint. The builder creates the objects a car consists of under one root and hands
 * references to them to the components on that root, so an object has to exist before the
 * component field that points to it is set.
 */
#include "game/scenes/RivalCars.h"

#include <array>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Vehicles.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/Effects.h"
#include "game/scenes/FarStandIn.h"
#include "game/scenes/SceneKit.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/RollOn.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "game/vehicles/looks/OpponentAnimationHandling.h"
#include "game/vehicles/looks/RiderClips.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// The label's plate at x scale 1; the car widens it to the text.
constexpr float PLATE_WIDTH = 2.4f, PLATE_HEIGHT = 0.46f;
constexpr float HEALTH_BAR_LENGTH = 1.6f;
// Shot strength: traffic is lighter built.
constexpr float RIVAL_STRENGTH = 4, TRAFFIC_STRENGTH = 3;

Color32 byte(Color c) {
    auto b = [](float v) { return (unsigned char)(v * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Target markers, a shape for each target colour: the colour is told by
// its shape as well as its hue.
MeshData markerShape(int colour) {
    const Color32 c = byte(art::targetColor(colour));
    auto bar = [&](Vec3 at, Vec3 size) { return MeshBuilder::box(at, size, c); };
    MeshData m;
    switch (colour) {
        case 1:  // a downward arrow
            m = bar({0, 0.45f, 0}, {0.25f, 0.6f, 0.25f});
            // The head spans y -0.05 to 0.15 and the stem 0.15 to 0.75, so the two meet without a
            // gap.
            MeshBuilder::append(m, bar({0, 0.05f, 0}, {0.6f, 0.2f, 0.25f}));
            break;
        case 2:  // a square frame
            m = bar({0, 0.7f, 0}, {0.7f, 0.14f, 0.14f});
            MeshBuilder::append(m, bar({0, 0.1f, 0}, {0.7f, 0.14f, 0.14f}));
            // The uprights run from y 0.1 to 0.7, the centre lines of the two crossbars, which
            // closes the corners. Their outer faces at 0.28 + 0.07 = 0.35 are flush with the
            // crossbars' ends.
            MeshBuilder::append(m, bar({-0.28f, 0.4f, 0}, {0.14f, 0.6f, 0.14f}));
            MeshBuilder::append(m, bar({0.28f, 0.4f, 0}, {0.14f, 0.6f, 0.14f}));
            break;
        case 3:  // a plus
            m = bar({0, 0.4f, 0}, {0.75f, 0.2f, 0.2f});
            MeshBuilder::append(m, bar({0, 0.4f, 0}, {0.2f, 0.75f, 0.2f}));
            break;
        case 4:  // a stepped pyramid pointing down
            // The steps are 0.2 apart and 0.16 tall, so a gap of 0.04 shows between them.
            m = bar({0, 0.7f, 0}, {0.8f, 0.16f, 0.2f});
            MeshBuilder::append(m, bar({0, 0.5f, 0}, {0.52f, 0.16f, 0.2f}));
            MeshBuilder::append(m, bar({0, 0.3f, 0}, {0.26f, 0.16f, 0.2f}));
            break;
        // Colour 5 lands here, as would any number outside 1..4.
        default:  // two upright bars
            m = bar({-0.18f, 0.4f, 0}, {0.18f, 0.8f, 0.18f});
            MeshBuilder::append(m, bar({0.18f, 0.4f, 0}, {0.18f, 0.8f, 0.18f}));
            break;
    }
    return m;
}

// Binds the colour at compile time, which gives a function without arguments whose address fits in
// MARKERS; a lambda capturing the colour would not convert to such a pointer.
template <int C>
MeshData markerMesh() {
    return markerShape(C);
}

// Index c holds the shape of colour c + 1, and MARKER_NAMES must keep the same order because one
// index reads both. A larger TARGET_COLOR_COUNT would still compile and leave null entries at the
// end, so both lists have to grow with it.
constexpr std::array<MeshData (*)(), art::TARGET_COLOR_COUNT> MARKERS = {
    markerMesh<1>, markerMesh<2>, markerMesh<3>, markerMesh<4>, markerMesh<5>};
constexpr std::array<const char*, art::TARGET_COLOR_COUNT> MARKER_NAMES = {
    "carMarker1", "carMarker2", "carMarker3", "carMarker4", "carMarker5"};

MeshData plateMesh() {
    float x = PLATE_WIDTH / 2, y = PLATE_HEIGHT / 2;
    return MeshBuilder::quad({-x, y, 0}, {x, y, 0}, {x, -y, 0}, {-x, -y, 0});
}

MeshData shadowMesh() {
    // Flat on the road, a unit square the car's footprint scales.
    return MeshBuilder::quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f},
                             {-0.5f, 0, -0.5f});
}

// The box is centred at half its length, 0.8, and so spans x 0 to 1.6.
MeshData healthBarMesh() {
    // Starts at the object's origin so scaling x shortens it from the right.
    return MeshBuilder::box({HEALTH_BAR_LENGTH / 2, 0, 0}, {HEALTH_BAR_LENGTH, 0.12f, 0.02f});
}

// Double sided, so the flat shadow and plate quads show whichever way they are wound.
MaterialPtr plain(Color c) {
    auto m = Material::make(c, false);
    m->doubleSided = true;
    return m;
}

std::vector<TexturePtr> paints() {
    // Numbered 1..5 like the smash colours; as many as any level's chase targets.
    std::vector<TexturePtr> out;
    for (int c = 1; c <= art::TARGET_COLOR_COUNT; ++c)
        out.push_back(textureOf(art::targetPaint(c)));
    return out;
}

// `far` is the stand-in of `m` (art::Detail::Far).
GameObject& buildCar(World& w, const art::OpponentModel& m, const art::OpponentModel& far,
                     const std::string& name, bool traffic, const TexturePtr& paint) {
    GameObject& root = w.createObject(name);
    root.setTag("Opponent");
    auto& car = root.addComponent<Opponent>();
    // Copied into the looks component further down, so it has to be set before that.
    car.type = traffic ? 1 : 0;

    // The visible machine; rivals bank with their riders.
    GameObject& center = child(w, root, "Center");
    // Half the diagonal of the model's size, the radius of a sphere around the whole car: a size
    // of 2 x 1 x 2 has the diagonal 3 and gives 1.5. Each part is given this radius instead of its
    // own, wheels included.
    float radius = glm::length(m.size) * 0.5f;
    auto part = [&](GameObject& parent, std::string partName, Vec3 at, const MeshData& full,
                    const MeshData& standIn, const MaterialPtr& material,
                    float belowPixels) -> GameObject& {
        return useFarStandIn(
            meshChild(w, parent, std::move(partName), at, meshOf(full), material), standIn,
            radius, belowPixels);
    };
    GameObject& body = part(center, BODY_PART, {0, 0, 0}, m.body, far.body, textured(paint),
                            FAR_PAINT_BELOW_PIXELS);
    part(center, DETAILS_PART, {0, 0, 0}, m.details, far.details, vertexColored(),
         FAR_BELOW_PIXELS);
    GameObject& wheels = child(w, center, WHEELS_PART);
    // The far model is read with the full model's wheel index, so it needs at least as many
    // wheels, in the same order. Positions come from the full model alone.
    for (size_t i = 0; i < m.wheels.size(); ++i)
        part(wheels, "Wheel" + std::to_string(i), m.wheels[i].position, m.wheels[i].mesh,
             far.wheels[i].mesh, vertexColored(), FAR_BELOW_PIXELS);
    // Traffic gets neither component. Both sit on Center, which holds the machine but not the
    // shadow, marker, health bar or label.
    if (!traffic) {
        addRiderClips(center.addComponent<Animation>(), rivalRiderRig());
        center.addComponent<OpponentAnimationHandling>();
    }
    car.center = center;
    car.body = body;
    car.wheelsParent = wheels;

    // Raised 0.03 above the root's origin so that it does not share a plane with a road surface at
    // that height.
    GameObject& shadow = meshChild(w, root, "Shadow", {0, 0.03f, 0},
                                   namedMesh("blobShadow", shadowMesh), plain({0, 0, 0, 0.35f}));
    // The mesh is a unit square, so the scale is the shadow's size: a car 2 wide and 4 long gets
    // 2.3 by 4.2, a rim all round the footprint.
    shadow.transform().setLocalScale({m.size.x * 1.15f, 1, m.size.z * 1.05f});
    car.shadow = shadow;

    // The marker holds one shape per target colour; the car's paint picks one.
    GameObject& pointer = child(w, root, "Pointer", m.pointer + Vec3(0, 0.8f, 0));
    // The arrow is the marker of the other modes.
    for (int c = 0; c < art::TARGET_COLOR_COUNT; ++c)
        meshChild(w, pointer, "Shape" + std::to_string(c + 1), {0, 0, 0},
                  namedMesh(MARKER_NAMES[size_t(c)], MARKERS[size_t(c)]), vertexColored(false))
            .setActive(c == 0);
    // Shape1 stays active inside the hidden holder, so switching the pointer on shows the arrow
    // unless another shape has been picked.
    pointer.setActive(false);
    car.pointer = pointer;

    // The chase's health bar over the roof; the car hides its holder elsewhere.
    GameObject& bars = child(w, root, "HealthBarHolder", m.pointer + Vec3(0, 0.45f, 0));
    meshChild(w, bars, "HealthBarBack", {0, 0, 0.02f},
              namedMesh("oppHealthBack",
                        [] {
                            return MeshBuilder::box({0, 0, 0},
                                                    {HEALTH_BAR_LENGTH + 0.08f, 0.2f, 0.02f},
                                                    Color32{20, 20, 24, 255});
                        }),
              vertexColored(false));
    // Set half a length to the left, the full bar covers x -0.8 to 0.8 and sits centred on its
    // back, which is 1.68 long and leaves a rim of 0.04 at each end.
    car.healthBar = meshChild(w, bars, "HealthBar", {-HEALTH_BAR_LENGTH / 2, 0, 0},
                              namedMesh("oppHealth", healthBarMesh),
                              Material::make({0.95f, 0.2f, 0.15f, 1}, false));

    // Place and name over the car on a dark plate.
    TextMesh& label = label3d(w, root, "PositionLabel", m.pointer, 16, 0.2f, {1, 1, 1, 1}, name);
    car.positionLabel = label;
    // A child of the label, so it moves and hides with it.
    car.positionLabelBg =
        meshChild(w, label.gameObject(), "PositionLabelBg", {0, 0, 0.03f},
                  namedMesh("labelPlate", plateMesh), plain({0.05f, 0.07f, 0.12f, 0.7f}));

    auto& looks = root.addComponent<OppTextureManager>();
    // This renderer was put on the body by meshChild when the part was built.
    looks.body = body.getComponent<MeshRenderer>();
    looks.textures = paints();
    looks.type = car.type;
    looks.pointer = pointer;

    // Wrecked or shot to pieces, it flies off the road and explodes.
    auto& voice = root.addComponent<AudioSource>();
    voice.playOnAwake = false;
    auto& roll = root.addComponent<RollOn>();
    roll.blast = clipOf("blast");
    // The whole machine with its wheels and details, unlike the body field of Opponent, which is
    // the painted mesh alone.
    roll.body = center;
    roll.shadow = shadow;
    roll.explosion = explosionEffectTemplate();
    auto& strength = root.addComponent<Enemy>();
    strength.shadow = shadow;
    strength.fullStrength = traffic ? TRAFFIC_STRENGTH : RIVAL_STRENGTH;

    car.dashEffectTemplate = dashEffectTemplate();
    // Read from the renderer, not made anew, so it is the material the body has at this point.
    car.actualMaterial = body.getComponent<MeshRenderer>()->material;
    car.crashEffect = crashEffectTemplate();
    car.blackMaterial = Material::make({0.07f, 0.07f, 0.08f, 1});
    // Lifted by half its height so the box stands on the root's origin: a car 1.4 tall is covered
    // from y 0 to 1.4.
    root.addComponent<BoxCollider>(Vec3(0, m.size.y / 2, 0), m.size).isTrigger = true;
    return root;
}

}  // namespace

// Rivals go in before traffic, and callers that pick a template by index depend on that order.
// Each function captures its index by value because it runs after the loop variable is gone. The
// model is looked up when the template is run, not when the list is made.
std::vector<Template> opponentTemplates() {
    std::vector<Template> out;
    for (int i = 0; i < art::RIVAL_VEHICLE_COUNT; ++i)
        out.push_back({"Rival_" + std::to_string(i + 1), [i](World& w) -> GameObject& {
                           const art::OpponentModel& m = art::rivalVehicle(i);
                           // The paint cycles with the index: with five colours, entry 0 gets
                           // paint 1, entry 4 gets paint 5 and entry 5 starts again at paint 1.
                           return buildCar(
                               w, m, art::rivalVehicle(i, art::Detail::Far), "Rival_" + m.name,
                               false,
                               textureOf(art::targetPaint(i % art::TARGET_COLOR_COUNT + 1)));
                       }});
    // The index restarts at 0, so traffic starts again from paint 1 too.
    for (int i = 0; i < art::TRAFFIC_VEHICLE_COUNT; ++i)
        out.push_back({"Traffic_" + std::to_string(i + 1), [i](World& w) -> GameObject& {
                           const art::OpponentModel& m = art::trafficVehicle(i);
                           return buildCar(
                               w, m, art::trafficVehicle(i, art::Detail::Far),
                               "Traffic_" + m.name, true,
                               textureOf(art::targetPaint(i % art::TARGET_COLOR_COUNT + 1)));
                       }});
    return out;
}

}  // namespace bendway::scenes
