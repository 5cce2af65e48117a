// The player's car: set-up from the stored upgrades, the speed model with
// nitro and fuel, steering, roadside effects, the labels and bars on the
// car, motor and siren sounds, its paint, and every contact it makes.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/seq/Seq.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

class GamePlay;
class Opponent;

class Player : public Vehicle {
  public:
    int number = 1;
    std::vector<engine::TexturePtr> textures;  // paints; the last one is the police paint
    std::vector<engine::TexturePtr> handleTextures;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> innerCar;
    engine::MaterialPtr handleBorderMat, glovesMat, tyresMat;
    engine::Ref<engine::TextMesh> shootingScoreLabel, positionLabel, superscriptLabel, lapLabel;
    engine::Ref<engine::GameObject> healthBar, fuelBar;
    engine::Ref<engine::GameObject> speedPointer;
    engine::Ref<engine::ParticleSystem> leavesRight, leavesLeft, dustRight, dustLeft;
    engine::Ref<engine::GameObject> nitroEffect;
    engine::Ref<engine::ParticleSystem> speedLineEffect;
    engine::Ref<engine::AudioSource> carSound, sirenSound;
    engine::AudioClip carEffect, sirenEffect;
    int fuelLowFlag = 0;
    float rotY = 0;
    engine::Ref<engine::GameObject> blades;
    engine::MaterialPtr actualMaterials;
    float orgHealthScaleX = 1, orgFuelScaleX = 1;
    engine::Ref<engine::GameObject> siren;
    engine::Ref<engine::GameObject> bladeParticleEffect;
    engine::Ref<engine::GameObject> target3dLabel;
    double lastInterval = 0;
    std::string _time, mm, ss, mss;
    int minutes = 0, seconds = 0, milliSeconds = 0;
    engine::MaterialPtr handleMaterial;
    std::vector<engine::TexturePtr> handleDetailsTextures;
    int totalOpponents = 0;
    int colorFlag = 0;

    // Crash flags shared with the crash panel: side crash (±1 to report,
    // ±2 resumed, 3 back on the road centre) and a crash into a rival.
    static inline int& sideHitFlag = raceStatics.sideHitFlag;
    static inline int& opponentHitFlag = raceStatics.opponentHitFlag;
    // True while a hit from a rival is ignored.
    static inline bool& isPlayerGotHit = raceStatics.isPlayerGotHit;
    // Car to move out of the way when the race resumes after a crash.
    static inline engine::Ref<engine::GameObject>& targetOpp = raceStatics.targetOpp;

    engine::MaterialPtr blackMaterial;  // the crash look
    engine::Template coinEffectTemplate, fuelEffectTemplate, nitroEffectTemplate;
    engine::Template dashEffectTemplate;  // impact flash
    engine::Template crashEffect;
    // True for a second after a health point was lost.
    bool allowReduceHealth = false;
    engine::SeqHandle coReduceHealth;

    void changeTexture();
    void setActualMaterial();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The caller starts it: hits from rivals are ignored for `dur` seconds.
    static engine::Seq AllowHit(float dur);
    engine::Seq AllowReduceHealth();
    // Apart along the road rather than side by side.
    static bool isVertical(const engine::GameObject& plr, const engine::GameObject& opp);
    static void ShiftOpp();

    // A wrecked rival rolls over away from the car: to the right when the car
    // is left of it.
    void rollAway(Opponent& opp);
    // Impact flashes about the car (the side one towards `opp`).
    enum class Flash { Rear, LowFront, Front, Side };
    void placeFlash(Flash where, const Opponent* opp = nullptr);

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void manageSpeed();
    float throttleGain(float v) const;
    void warnLowFuel();
    int levelTargets(int type) const;
    void manageSteering();
    void manageLimits();
    void updatePositionLabel();
    // Keeps the rank's suffix against its number.
    void placeSuffix();
    void updateTimeLabel();
    void applyPaint(int index);
    engine::Seq BlinkColor();
    engine::MeshRenderer* bodyRenderer() const;

    // Contacts.
    void hitOpponent(Opponent& opp, GamePlay& race);
    void chaseContact(Opponent& opp, GamePlay& race);
    void shootingContact(Opponent& opp, GamePlay& race);
    // Takes one health point unless one went within the last second; true
    // when that was the last.
    bool loseHealthPoint(GamePlay& race);
    void smashContact(Opponent& opp, GamePlay& race);
    void hitRoadside(GamePlay& race);
    void collect(engine::GameObject& item, GamePlay& race);
    void passCheckpoint(engine::GameObject& gate, GamePlay& race);
    void showCrashLook();
    void shove(Opponent& opp);
    engine::Vec3 colliderSize() const;
    void placeEffect(const engine::Template& effect, const engine::Vec3& at);
};

// "st", "nd", "rd" or "th" for a race position.
std::string ordinalSuffix(int rank);

}  // namespace bendway
