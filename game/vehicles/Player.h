// The player's car: set-up from the stored upgrades, the speed model with
// nitro and fuel, steering, roadside effects, the labels and bars on the
// car, motor and siren sounds, and its paint.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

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
    static int sideHitFlag;
    static int opponentHitFlag;

    void changeTexture();
    void setActualMaterial();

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
    void updateTimeLabel();
    void applyPaint(int index);
    engine::Seq BlinkColor();
    engine::MeshRenderer* bodyRenderer() const;
};

// "st", "nd", "rd" or "th" for a race position.
std::string ordinalSuffix(int rank);

}  // namespace bendway
