// A gun of the shooting mode: while the fire button is held and the race is
// not paused it spawns projectiles from its muzzle at its rate of fire with a
// random spread, flashes the muzzle, ejects casings and plays its shot.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

namespace bendway {

class Weapon : public engine::Behaviour {
  public:
    engine::Vec3 muzzlePosition{0, 0, 0};
    engine::Ref<engine::MeshRenderer> flash;
    engine::Template projectile;
    engine::Template shell;  // no casings when empty
    // Transforms are held through their objects.
    engine::Ref<engine::GameObject> ejectPoint;
    engine::Ref<engine::GameObject> muzzle;
    float ejectForce = 2;
    engine::Ref<engine::AudioSource> audioPlayer;
    float rateOfFire = 0.2f;    // seconds between shots at least
    float spreadAmount = 2;     // degrees about each of two axes
    float projectileSpeed = 200;
    float lastShot = 0;
    engine::Ref<engine::GameObject> muzzleflash;

    void Update() override;
    void ReadyWeapon();
    void Fire();
    engine::Seq COFlash();

  private:
    void ejectShell();

    engine::SeqHandle flashing_;
};

}  // namespace bendway
