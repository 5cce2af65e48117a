/*
 * Builds the shooting mode's guns and the templates for what they fire. A zero-based level ties
 * everything together: it picks the row of values, the model, the shot sound and the place in the
 * manager's list. Each gun is an inactive child of one scaled control object, and its Weapon
 * carries the templates for rounds and casings. A round in turn carries the template for its hit
 * effect.
 */
#include "game/scenes/PlayerGuns.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/MeshBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/art/Guns.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/SceneKit.h"
#include "game/weapons/HitFX.h"
#include "game/weapons/Lightning.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Shellcasing.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Editor values, weakest first: damage over the rate of fire rises with
// every level.
// Guns, rounds and casings alike: the models' metres read small on a car.
constexpr float GUN_SCALE = 2.6f;

struct GunValues {
    float rateOfFire, spreadAmount, projectileSpeed, damage, ejectForce;
};
// One row per level, in the models' order; a row left out would compile as zeros. Damage divided
// by rateOfFire climbs from 1 / 0.35, about 2.9, through 1 / 0.2 = 5 to 3 / 0.06 = 50, so a
// smaller rateOfFire makes a stronger gun. Keep an edited row between its neighbours.
constexpr GunValues VALUES[art::GUN_COUNT] = {
    {0.35f, 3, 180, 1, 2.0f},  {0.2f, 4, 200, 1, 2.2f},   {0.25f, 1.5f, 260, 2, 2.0f},
    {0.15f, 3, 220, 2, 2.2f},  {0.25f, 5, 200, 4, 2.6f},  {0.1f, 4, 240, 2, 2.4f},
    {0.4f, 1, 200, 10, 3.0f},  {0.2f, 0, 320, 6, 0},      {0.1f, 2, 260, 4, 0},
    {0.06f, 1, 300, 3, 0},
};

// The sparks fade toward red as they vanish: a white tint ends at 1, 0.5, 0.3 with alpha zero.
Template hitTemplate(Color tint) {
    return {"HitFX", [tint](World& w) -> GameObject& {
                GameObject& root = w.createObject("HitFX");
                // Sprays back toward the shooter.
                emitter(w, root, "Sparks", {0, 1, 0}, {0, 180, 0},
                        {tint, {tint.r, tint.g * 0.5f, tint.b * 0.3f, 0}, 0.25f, 0.3f, 240, 6, 70,
                         {0, -6, 0}});
                root.addComponent<HitFX>().timeoutTime = 0.3f;
                return root;
            }};
}

Template projectileTemplate(int level) {
    return {"Projectile", [level](World& w) -> GameObject& {
                const art::GunModel& m = art::gunModel(level);
                const GunValues& v = VALUES[level];
                GameObject& root = w.createObject("Projectile");
                // The round is created outside the car's tree and inherits nothing from the
                // control object, so it sets the guns' scale itself.
                root.transform().setLocalScale(Vec3(GUN_SCALE));
                root.addComponent<MeshRenderer>(meshOf(m.round), vertexColored(false));
                // As long as a step's flight, so that it cannot skip past a car.
                MeshBounds b = MeshBuilder::bounds(m.round);
                // Divided by the scale because the box is measured in the scaled object's own
                // units. With a step of 0.02 seconds, say, speed 180 covers 3.6, or about 1.38
                // here. The Weapon takes its speed from the same row; if the two differed, the box
                // would no longer match the flight.
                float flight = v.projectileSpeed * float(STEP_SECONDS) / GUN_SCALE;
                Vec3 size = b.size() + Vec3(0, 0, flight);
                // The front stays at the round's tip and the added length trails behind, so the
                // round does not hit anything ahead of its tip.
                root.addComponent<BoxCollider>(Vec3(0, 0, -size.z / 2 + b.max.z), size).isTrigger =
                    true;
                root.addComponent<Rigidbody>().useGravity = false;
                auto& p = root.addComponent<Projectile>();
                p.damage = v.damage;
                p.hitFX = hitTemplate(m.flash);
                return root;
            }};
}

Template shellTemplate() {
    return {"ShellCasing", [](World& w) -> GameObject& {
                GameObject& root = w.createObject("ShellCasing");
                root.transform().setLocalScale(Vec3(GUN_SCALE));
                root.addComponent<MeshRenderer>(meshOf(art::shellCasing()), vertexColored());
                root.addComponent<Rigidbody>();
                root.addComponent<Shellcasing>();
                return root;
            }};
}

// Light running down the energy guns' barrels.
void chargeStrip(World& w, GameObject& model, const art::GunModel& m) {
    auto mat = Material::make({1, 1, 1, 0.95f}, false, textureOf(art::energyStripes(), true));
    // The stripes repeat three times along v, the direction in which Lightning scrolls them.
    mat->textureScale = {1, 3};
    meshChild(w, model, "Charge", {0, 0, 0}, meshOf(m.charge), mat)
        .addComponent<Lightning>()
        .scrollRate = {0, -2.5f};
}

GameObject& gun(World& w, GameObject& control, int level) {
    const art::GunModel& m = art::gunModel(level);
    const GunValues& v = VALUES[level];
    GameObject& g = child(w, control, "Gun_" + std::to_string(level + 1));
    // A gun fires along its downward axis: turned so that points ahead,
    // with the model turned back upright inside it.
    g.transform().setLocalEulerAngles({-90, 0, 0});
    GameObject& model = meshChild(w, g, "Model", {0, 0, 0}, meshOf(m.mesh), vertexColored());
    model.transform().setLocalEulerAngles({90, 0, 0});
    if (!m.charge.positions.empty()) chargeStrip(w, model, m);
    auto& weapon = g.addComponent<Weapon>();
    // The muzzle is at the gun's origin, which is also the control object's, so one flash there
    // serves all the guns.
    weapon.muzzle = child(w, g, "Muzzle");
    // On the right of the breech, throwing casings to the right.
    const float breech = -MeshBuilder::bounds(m.mesh).min.z * 0.7f;
    // In the turned frame y points backward and z up. A mesh reaching back to z -0.5 gives breech
    // 0.35: the casing leaves 0.35 behind the muzzle, 0.1 to the right and 0.08 up.
    GameObject& eject = child(w, g, "EjectPoint", {0.1f, breech, 0.08f});
    eject.transform().setLocalEulerAngles({0, 90, 0});
    weapon.ejectPoint = eject;
    weapon.projectile = projectileTemplate(level);
    if (m.casings) weapon.shell = shellTemplate();
    weapon.ejectForce = v.ejectForce;
    weapon.rateOfFire = v.rateOfFire;
    weapon.spreadAmount = v.spreadAmount;
    weapon.projectileSpeed = v.projectileSpeed;
    auto& sound = g.addComponent<AudioSource>();
    sound.clip = clipOf(m.name.c_str(), art::gunShot(level));
    // Otherwise activating the gun would itself sound a shot.
    sound.playOnAwake = false;
    sound.volume = 0.7f;
    g.setActive(false);  // the manager shows the one in use
    return g;
}

}  // namespace

GameObject& attachGuns(World& w, GameObject& car, Vec3 muzzle) {
    GameObject& control = child(w, car, "WeaponControl", muzzle);
    // Offsets below this object grow with it, so the flash's 0.05 is 0.13 in the car's frame; the
    // muzzle position itself is not scaled.
    control.transform().setLocalScale(Vec3(GUN_SCALE));
    GameObject& flash =
        meshChild(w, control, "Flash", {0, 0, 0.05f}, meshOf(art::muzzleFlash()),
                  Material::make({1, 0.85f, 0.45f, 1}, false));
    flash.getComponent<MeshRenderer>()->material->doubleSided = true;
    // Only the renderer is off; the object stays active, so showing the flash takes just this
    // switch.
    flash.getComponent<MeshRenderer>()->setEnabled(false);
    // Guns are added in level order, so a gun's index in the list is its level.
    auto& manager = control.addComponent<WeaponManager>();
    for (int level = 0; level < art::GUN_COUNT; ++level)
        manager.weapons.push_back(gun(w, control, level));
    return control;
}

}  // namespace bendway::scenes
