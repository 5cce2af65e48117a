/*
 * While firing is allowed, Update calls ReadyWeapon and then Fire. The order matters: Fire spawns
 * at the muzzlePosition and plays the audioPlayer that ReadyWeapon has just refreshed. Fire itself
 * limits the rate through lastShot, and the muzzle flash runs on as a sequence held in flashing_.
 */
#include "game/weapons/Weapon.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/Monitor.h"

namespace bendway {

using namespace engine;

namespace {

void launch(GameObject& o, const Vec3& velocity) {
    if (auto* body = o.getComponent<Rigidbody>()) body->velocity = velocity;
}

}  // namespace

// The fire button itself is read by the driving buttons and keys.
void Weapon::Update() {
    if (Monitor::isPaused != 0 || !Monitor::shouldFire) return;
    ReadyWeapon();
    Fire();
}

void Weapon::ReadyWeapon() {
    World& w = world();
    // This runs on every frame of held fire, so the gun is reparented only when it is not already
    // under the control object.
    if (GameObject* control = w.find("WeaponControl"))
        if (transform().parent() != &control->transform())
            transform().setParent(&control->transform());
    if (muzzle) {
        muzzlePosition = muzzle->transform().position();
        muzzleflash = w.find("Flash");
    }
    if (muzzleflash) {
        flash = muzzleflash->getComponent<MeshRenderer>();
        if (flash) flash->setEnabled(false);
    }
    audioPlayer = getComponent<AudioSource>();
}

void Weapon::Fire() {
    World& w = world();
    const float now = float(w.time().time);
    // With rateOfFire at 0.2, a shot at 1.0 s blocks further ones until the clock is past 1.2 s.
    if (now <= lastShot + rateOfFire) return;
    // A new flash replaces the last one, whose end would cut it short.
    stopSequence(flashing_);
    flashing_ = startSequence(COFlash());

    Random& r = w.random();
    const float rx = r.range(-spreadAmount, spreadAmount);
    const float ry = r.range(-spreadAmount, spreadAmount);
    const Quat spread = eulerToQuat({rx, ry, 0});
    GameObject& shot = w.pool().take(w, projectile, muzzlePosition, spread);
    // Shots leave along the gun's negative up axis, tilted by the spread. u keeps unit length, so
    // projectileSpeed is the shot's full speed.
    const Vec3 u = glm::inverse(spread) * -transform().up();
    // Looking along u with u as its own up has no answer: the world's up serves.
    shot.transform().lookAt(muzzlePosition + u);
    launch(shot, u * projectileSpeed);

    if (shell) ejectShell();
    lastShot = now;
    if (audioPlayer) audioPlayer->play();
}

void Weapon::ejectShell() {
    if (!ejectPoint) return;
    const Quat rotation = transform().rotation();
    const Transform& eject = ejectPoint->transform();
    GameObject& casing = world().pool().take(world(), shell, eject.position(), rotation);
    // ejectForce enters twice: at 2, r lies between 1 and 2 and the casing's speed between 2 and
    // 4.
    const float r = world().random().range(0.5f * ejectForce, ejectForce);
    launch(casing, glm::inverse(rotation) * eject.forward() * ejectForce * r);
}

Seq Weapon::COFlash() {
    if (!muzzleflash) co_return;
    if (flash) flash->setEnabled(true);
    Transform& t = muzzleflash->transform();
    Random& r = world().random();
    // The roll adds to the previous one, while the scale below is set outright, so sizes stay
    // within 0.6 to 1.4 however many shots are fired.
    t.rotate({0, 0, float(r.range(0, 359))});
    const float s = r.range(0.6f, 1.4f);
    t.setLocalScale({s, s, s});
    co_await wait(0.2);
    if (flash) flash->setEnabled(false);
}

}  // namespace bendway
