// A computer-driven car: rival, police-chase or smash target, or traffic.
// It drives relative to the player: its speed is pulled towards a target
// that depends on how far it is from him, it changes lane on a timer, keeps
// pace with a player right behind it, dodges cars ahead in a chase, and
// carries a floating name label that grows for the cars just ahead.
#pragma once

#include <string>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/seq/Seq.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

class GamePlay;

class Opponent : public Vehicle {
  public:
    static constexpr int RACE_LANE_FRAMES = 200;   // lane change timer, lap and knock-out races
    static constexpr int CHASE_LANE_FRAMES = 150;  // the same in the other modes
    static constexpr float DODGE_RAY_LENGTH = 30;

    // Fields, in declaration order.
    int timerDelay = 0;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> positionLabelBg;
    engine::Ref<engine::TextMesh> positionLabel;
    engine::Vec3 plBGOriginalScale{1, 1, 1};
    float targetX = 0;  // 0: no sideways move pending
    float distanceFromPlayer = 0;
    float health = 100;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::GameObject> healthBar;
    int type = 0;       // 0 rival or target, 1 traffic
    int chaseFlag = 0;  // 0 normal, 1 keeping pace, 2 done until the player passes
    engine::Vec3 pointerScale{1, 1, 1};

    // What a wreck needs.
    engine::Template dashEffectTemplate;  // impact flash
    engine::Template crashEffect;         // smoke of a wrecked car
    engine::MaterialPtr blackMaterial;
    engine::MaterialPtr actualMaterial;
    engine::PooledRef smokeEffect;
    float actualHealth = 100;
    float triggerFlag = 0;  // a chase contact with the player is in progress
    int shootableFlag = 0;  // shooting: 0 not tracked, 1 in range, 2 missed

    void hideVehicle();
    void showVehicle();
    void enablePointer();
    void disablePointer();

    // Wrecks the car: smoke, the black look, no collider, no marker.
    void damageCar();
    // Sends the car 600 to 1399 units ahead of the player, on a random lane.
    void respawn();

    // Steps of the per-frame drive, public for the race and the tests.
    void manageSpeed();
    void timerFunction();
    void timerFunction222();
    void manageChasing();
    void manageTrafficCollision();
    // Police chase: health bar, a wreck braking, traffic left behind sent
    // ahead again, the target marker's size, and the dodge.
    void manageHPType();
    // Smash and crash: a target car left 50 behind comes back ahead, fresh.
    void manageSCType();
    // Shooting: the same recycling, the tracking of cars let past unharmed,
    // which breaks the player's hit series, and the marker's size.
    void manageShootingType();

    void OnTriggerEnter(engine::Collider& other) override;

    // The label text for a place and a name: "2nd. Name".
    static void positionText(int rank, const std::string& name, std::string& out);
    // Width of the label's plate for a label of n characters.
    static float plateWidth(int characters);

    // The keeping-pace timer; the race also makes it ahead, unstarted, so
    // that its frame is ready.
    engine::Seq stopChasing();

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void updateLabel(GamePlay& race, Vehicle& me);
    void keepOnRoad(const GamePlay& race);
    void moveSideways();
    void setCollider(bool on);
    bool collidable() const;
    void recycleTarget();
    void trackShootable();
    // The marker grows with the distance from the race camera and spins.
    void sizePointer();

    std::string labelText_;
    engine::SeqHandle chaseTimer_;  // the running stopChasing, if any
};

}  // namespace bendway
