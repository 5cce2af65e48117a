// The vehicle screen's watch-video button: asks for a rewarded video that
// unlocks the vehicle on offer.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class VehicleRewardVidoHandler : public engine::Behaviour {
  public:
    void Start() override;

    void WatchVideoAd();
    // Granting the vehicle is the vehicle screen's business; nothing here.
    static void OnRewardUnlockVehicle() {}
};

}  // namespace bendway
