/*
 * Builds the player's car as a tree of objects and hands the Player script on its root the parts,
 * materials, labels and effects it works with. Each template defers this work until it is run with
 * a world, so the game type in the prefs is read at that moment and decides whether the car gets
 * guns. Order matters inside the build: materials come before the parts that draw with them, and
 * the body, siren and blades before the VehicleTexture script that refers to them. Visible parts
 * hang from the inner car, which carries the rider's animation, while labels, most emitters and
 * the contact box hang from the root.
 */
#include "game/scenes/PlayerCars.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Vehicles.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/Effects.h"
#include "game/scenes/FarStandIn.h"
#include "game/scenes/PlayerGuns.h"
#include "game/scenes/SceneKit.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Blades.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/looks/AnimationHandling.h"
#include "game/vehicles/looks/RiderClips.h"
#include "game/vehicles/looks/RotateContinuousBy.h"
#include "game/vehicles/looks/Siren.h"
#include "game/vehicles/looks/VehicleTexture.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Bars are placed half this length to the left, at x -0.6, so a full one runs from -0.6 to 0.6 and
// is centred.
constexpr float BAR_LENGTH = 1.2f;

MeshData barMesh() {
    // Starts at the object's origin so scaling x shortens it from the right.
    return MeshBuilder::box({BAR_LENGTH / 2, 0, 0}, {BAR_LENGTH, 0.09f, 0.02f});
}
// The plate is 0.03 larger than the bar on each edge. Its near face is at z 0 and the bar's at
// -0.01, so from behind the car the bar is drawn in front.
MeshData barBackMesh() {
    return MeshBuilder::box({BAR_LENGTH / 2, 0, 0.01f}, {BAR_LENGTH + 0.06f, 0.15f, 0.02f},
                            Color32{20, 20, 24, 255});
}

// The plate is a sibling of the bar, not its parent or child: scaling the returned object shortens
// the bar and leaves the plate at full length.
GameObject& bar(World& w, GameObject& parent, const char* name, Vec3 at, Color color) {
    meshChild(w, parent, std::string(name) + "Back", at, namedMesh("barBack", barBackMesh),
              vertexColored(false));
    return meshChild(w, parent, name, at, namedMesh("bar", barMesh), Material::make(color, false));
}

// The index counts from zero but Player's number from one, so index 0 is car number 1. The object
// is named after the model, whereas its template is named by number.
GameObject& buildPlayerCar(World& w, int index, bool police) {
    const art::PlayerVehicleModel& m = art::playerVehicle(index);
    GameObject& root = w.createObject(std::string(police ? "PoliceCar_" : "PlayerCar_") + m.name);
    root.setTag("Player");
    auto& p = root.addComponent<Player>();
    p.number = index + 1;
    for (const Image* img : art::playerPaintSet()) p.textures.push_back(textureOf(*img));
    for (const Image* img : art::handlePaintSet()) p.handleTextures.push_back(textureOf(*img));
    p.handleDetailsTextures = {textureOf(art::handleDetails(0)), textureOf(art::handleDetails(1))};
    p.carEffect = clipOf("motor");
    p.sirenEffect = clipOf("siren");

    // In both paint sets the first texture is the ordinary look and the last the police one. The
    // same rule fills VehicleTexture below, so new paints belong between the two, and neither set
    // may be empty.
    const TexturePtr& paint = police ? p.textures.back() : p.textures.front();
    p.handleBorderMat = textured(police ? p.handleTextures.back() : p.handleTextures.front());
    p.glovesMat = textured(paint);
    p.tyresMat = textured(paint);
    p.handleMaterial = textured(p.handleDetailsTextures[0], false);

    using Model = art::PlayerVehicleModel;
    // The map's camera sees the car as small as a far rival.
    const Model& far = art::playerVehicle(index, art::Detail::Far);
    MeshBounds b = MeshBuilder::bounds(art::assembled(m));
    float radius = glm::length(b.size()) * 0.5f;
    auto withStandIn = [&](GameObject& g, const MeshData& standIn,
                           float belowPixels = FAR_BELOW_PIXELS) -> GameObject& {
        return useFarStandIn(g, standIn, radius, belowPixels);
    };
    GameObject& inner = withStandIn(meshChild(w, root, "InnerCar", m.innerCar.position,
                                              meshOf(m.innerCar.mesh), vertexColored()),
                                    far.innerCar.mesh);
    p.innerCar = inner;
    auto part = [&](const char* name, art::PartMesh Model::*pm, const MaterialPtr& mat,
                    float belowPixels = FAR_BELOW_PIXELS) -> GameObject& {
        return withStandIn(meshChild(w, inner, name, (m.*pm).position, meshOf((m.*pm).mesh), mat),
                           (far.*pm).mesh, belowPixels);
    };
    p.body = part("Body", &Model::body, textured(paint), FAR_PAINT_BELOW_PIXELS);
    part("Tyres", &Model::tyres, p.tyresMat, FAR_PAINT_BELOW_PIXELS);
    part("HandleBorder", &Model::handleBorder, p.handleBorderMat, FAR_PAINT_BELOW_PIXELS);
    part("HandleDetails", &Model::handleDetails, p.handleMaterial);
    part("Gloves", &Model::gloves, p.glovesMat, FAR_PAINT_BELOW_PIXELS);
    part(RIDER_PART, &Model::riderBody, vertexColored());
    part(HELMET_PART, &Model::helmet, vertexColored());
    p.speedPointer = part("SpeedPointer", &Model::speedPointer, vertexColored(false));
    // The flashing light bar stays whole, on the map too.
    GameObject& siren = meshChild(w, inner, "Siren", m.lightBar.position,
                                  meshOf(m.lightBar.mesh), vertexColored(false));
    // The ordinary car has the light bar too, only inactive, so Player and VehicleTexture hold a
    // valid siren whichever variant is built.
    siren.setActive(police);
    siren.addComponent<Siren>();
    p.siren = siren;
    // The cutting edge stands still round the spinning blade set, so its box
    // keeps the set's size.
    GameObject& blades = child(w, inner, "Blades", m.blades.position);
    MeshBounds edge = MeshBuilder::bounds(m.blades.mesh);
    blades.addComponent<BoxCollider>(edge.centre(), edge.size()).isTrigger = true;
    blades.addComponent<Blades>();
    meshChild(w, blades, "BladeSet", {0, 0, 0}, meshOf(m.blades.mesh), vertexColored())
        .addComponent<RotateContinuousBy>();  // about y with the car's speed
    p.blades = blades;

    // The rider rides and leans on the frame.
    addRiderClips(inner.addComponent<Animation>(), playerRiderRig(m));
    inner.addComponent<AnimationHandling>();
    auto& dress = root.addComponent<VehicleTexture>();
    // This is the material the body already draws with, not a new one, so a texture set through it
    // shows on the body.
    dress.mat = p.body->getComponent<MeshRenderer>()->material;
    dress.normaTexture = p.textures.front();
    dress.copTexture = p.textures.back();
    dress.siren = siren;
    dress.blades = blades;

    GameObject& wheels = child(w, inner, "Wheels");
    // The far model is indexed by the full model's count, so it must list at least as many wheels,
    // in the same order.
    for (size_t i = 0; i < m.wheels.size(); ++i)
        withStandIn(meshChild(w, wheels, "Wheel" + std::to_string(i), m.wheels[i].position,
                              meshOf(m.wheels[i].mesh), vertexColored()),
                    far.wheels[i].mesh);
    p.wheelsParent = wheels;

    // Labels over the rider, read by the chasing camera.
    const art::VehicleAttachPoints& a = m.attach;
    GameObject& labels = child(w, root, "Labels", a.labels);
    GameObject& position = child(w, labels, "PositionGroup");
    p.positionLabel =
        label3d(w, position, "PositionLabel", {0, 0.1f, 0}, 20, 0.28f, {1, 1, 1, 1}, "1");
    p.superscriptLabel =
        label3d(w, position, "SuperscriptLabel", {0.42f, 0.28f, 0}, 12, 0.22f, {1, 1, 1, 1}, "st");
    p.superscriptLabel->setAnchor(TextAnchor::MiddleLeft);
    p.lapLabel =
        label3d(w, position, "LapLabel", {0, -0.42f, 0}, 12, 0.2f, {1, 0.92f, 0.2f, 1}, "1/1");
    // The two bars are 0.18 apart and their plates 0.15 tall, which leaves a gap of 0.03.
    p.healthBar =
        bar(w, position, "HealthBar", {-BAR_LENGTH / 2, -0.72f, 0}, {0.9f, 0.15f, 0.1f, 1});
    p.fuelBar = bar(w, position, "FuelBar", {-BAR_LENGTH / 2, -0.9f, 0}, {1, 0.75f, 0.1f, 1});
    GameObject& score = child(w, labels, "ScoreGroup");
    p.shootingScoreLabel =
        label3d(w, score, "ShootingScoreLabel", {0, 0, 0}, 20, 0.25f, {1, 0.9f, 0.2f, 1}, "0");
    // Hangs from the root and not from Labels, so hiding that group leaves it alone; the label
    // offset is therefore added by hand.
    TextMesh& target = label3d(w, root, "Target3dLabel", a.labels + Vec3(0, 0.9f, 0), 14, 0.2f,
                               {1, 0.3f, 0.2f, 1}, "TARGETS");
    target.gameObject().setActive(false);
    p.target3dLabel = target.gameObject();

    // Effects.
    EmitterLook leaves{
        {0.35f, 0.6f, 0.15f, 1}, {0.45f, 0.35f, 0.1f, 0}, 0.25f, 0.8f, 45, 6, 30, {0, -9, 0}};
    // Yaws of 200 and 160 are 20 either side of straight back, so the two sprays mirror each
    // other. The dust below uses 180 on both sides and stays parallel.
    p.leavesLeft = emitter(w, root, "LeavesLeft", a.leavesLeft, {-35, 200, 0}, leaves);
    p.leavesRight = emitter(w, root, "LeavesRight", a.leavesRight, {-35, 160, 0}, leaves);
    EmitterLook dust{
        {0.65f, 0.6f, 0.52f, 0.7f}, {0.7f, 0.68f, 0.6f, 0}, 0.5f, 0.7f, 35, 3, 30, {0, 1, 0}};
    p.dustLeft = emitter(w, root, "DustLeft", a.dustLeft, {-20, 180, 0}, dust);
    p.dustRight = emitter(w, root, "DustRight", a.dustRight, {-20, 180, 0}, dust);
    EmitterLook flame{{1, 0.85f, 0.3f, 1}, {1, 0.2f, 0.05f, 0}, 0.35f, 0.25f, 90, 9, 10};
    p.nitroEffect = emitter(w, root, "NitroEffect", a.nitro, {0, 180, 0}, flame).gameObject();
    EmitterLook lines{{1, 1, 1, 0.8f}, {1, 1, 1, 0}, 0.12f, 0.7f, 70, 10, 14};
    p.speedLineEffect = emitter(w, root, "SpeedLineEffect", {0, 2, 18}, {0, 180, 0}, lines);
    EmitterLook sparks{{1, 0.95f, 0.5f, 1}, {1, 0.4f, 0.1f, 0}, 0.12f, 0.3f, 80, 6, 70};
    // Hangs from the inner car, unlike the other emitters, so the sparks move with the blades when
    // the frame leans.
    GameObject& bladeSparks =
        emitter(w, inner, "BladeSparks", {0, 0.45f, 0}, {-30, 0, 0}, sparks).gameObject();
    bladeSparks.setActive(false);
    p.bladeParticleEffect = bladeSparks;

    // Nothing here keeps a reference to this object, so code that needs it has to find it in the
    // tree; keep the name.
    child(w, root, "CameraParent", a.cameraParent);

    // Contacts: the crash look and the bursts.
    p.blackMaterial = Material::make({0.07f, 0.07f, 0.08f, 1});
    p.coinEffectTemplate = coinEffectTemplate();
    p.fuelEffectTemplate = fuelEffectTemplate();
    p.nitroEffectTemplate = nitroEffectTemplate();
    p.dashEffectTemplate = dashEffectTemplate();
    p.crashEffect = crashEffectTemplate();

    // One box round the assembled model; as a trigger it reports contacts without pushing the car.
    auto& box = root.addComponent<BoxCollider>(b.centre(), b.size());
    box.isTrigger = true;
    // Shooting: the guns ride at the rider's right shoulder, in the chasing camera's view.
    if (keys::readInt(w.prefs(), keys::GAME_TYPE, 0) == GameType::SHOOTING)
        attachGuns(w, root, {b.max.x + 0.05f, b.max.y * 0.75f, b.centre().z + 0.4f});
    return root;
}

}  // namespace

// The lambdas run after the loop has ended, so they capture the index and the police flag by
// value. Index 0 gives "PlayerCar_1" or "PoliceCar_1", matching Player's number.
std::vector<Template> playerCarTemplates(bool police) {
    std::vector<Template> out;
    for (int i = 0; i < art::PLAYER_VEHICLE_COUNT; ++i)
        out.push_back(
            {std::string(police ? "PoliceCar_" : "PlayerCar_") + std::to_string(i + 1),
             [i, police](World& w) -> GameObject& { return buildPlayerCar(w, i, police); }});
    return out;
}

}  // namespace bendway::scenes
