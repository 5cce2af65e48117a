// The garage: the eight vehicles turning one at a time on a lit turntable,
// owned or for sale, their speed, handling and brake upgrades shown as bars,
// the paint, a video that grants the vehicle shown, and the start into the
// race on the vehicle chosen. Left and right change the vehicle.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menus/VehicleShop.h"
#include "game/services/VehicleRewardVidoHandler.h"

namespace bendway {

class VehicleSelection : public engine::Behaviour {
  public:
    static engine::Ref<VehicleSelection> agent;
    // The service bridge's request type of a video that grants a vehicle.
    static constexpr int UNLOCK_VEHICLE_REQUEST = 2;
    static constexpr float TURN_SPEED = 40;  // degrees a second

    // Editor values.
    engine::Ref<engine::GameObject> turntable;
    std::array<engine::Ref<engine::GameObject>, shop::VEHICLE_COUNT> models;
    std::array<const char*, shop::VEHICLE_COUNT> vehicleNames{};
    // The materials that take the paint (bodies, mudguards, gloves) and the
    // handle borders, of every model.
    std::vector<engine::MaterialPtr> paintMaterials, handleMaterials;
    std::vector<engine::TexturePtr> paints, handlePaints;
    engine::Ref<engine::Text> nameLabel, statusLabel, coinsLabel, messageLabel;
    std::array<engine::Ref<engine::UiImage>, 3> statBars;
    std::array<engine::Ref<engine::Text>, 3> upgradeLabels;
    std::array<engine::Ref<engine::Button>, 3> upgradeButtons;
    engine::Ref<engine::Button> buyButton, videoButton, startButton;
    engine::Ref<engine::Text> buyLabel;
    engine::Ref<VehicleRewardVidoHandler> videoHandler;
    engine::Ref<engine::GameObject> loading;

    int shown() const { return shown_; }
    // The paint in use, 1 to the number of paints.
    int paint() const;

    void NextVehicle();
    void PreviousVehicle();
    void BuyVehicle();
    void Upgrade(shop::Stat stat);
    void ChangePaint();
    void WatchVideoAd();
    void StartGame();
    void GoToLevels();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void show(int car);
    void refresh();
    void applyPaint();
    void tell(shop::Outcome outcome);
    void onRewardVideoClosed();
    void load(const char* scene);

    int shown_ = 1;
};

}  // namespace bendway
