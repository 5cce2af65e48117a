/*
 * Requests a rewarded video for the vehicle number held in ServiceBridge, which Start sets to 0.
 */
#include "game/services/VehicleRewardVidoHandler.h"

#include <string>

#include "engine/core/World.h"
#include "game/services/ServiceBridge.h"

namespace bendway {

void VehicleRewardVidoHandler::Start() {
    ServiceBridge::vehicleNum = 0;
}

void VehicleRewardVidoHandler::WatchVideoAd() {
    world().log().line("req to unlock veh " + std::to_string(ServiceBridge::vehicleNum));
    // The request is filled in first, because the launch raises its event at once.
    ServiceBridge::requestType = 2;
    ServiceBridge::requestNumber = ServiceBridge::vehicleNum;
    ServiceBridge::requestedObjRef = &gameObject();
    ServiceBridge::LaunchRewardVideoAd();
}

}  // namespace bendway
