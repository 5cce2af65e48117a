/*
 * Adds a report section that describes the garage screen at the moment it is asked for. It
 * combines what the screen shows with what the shop works out from the stored preferences, and it
 * changes neither. Without a living garage the section is an empty object.
 */
#include "game/scenes/VehicleSelectionReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/menus/VehicleSelection.h"
#include "game/race/CameraOrbit.h"
#include "game/scenes/OrbitReport.h"
#include "game/scenes/VehicleSelectionScene.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using engine::Json;

namespace {

// The order must follow shop::Stat, because the loop in upgrades casts its counter to that type.
constexpr const char* STAT_KEYS[3] = {"speed", "handling", "brake"};

Json upgrades(const engine::PrefStore& prefs, int car) {
    Json out = Json::object();
    for (int s = 0; s < 3; ++s) {
        auto stat = shop::Stat(s);
        Json entry = Json::object();
        entry["value"] = shop::statValue(prefs, car, stat);
        entry["steps"] = shop::steps(prefs, car, stat);
        entry["maxSteps"] = shop::UPGRADE_STEPS;
        entry["nextCost"] = shop::nextUpgradeCost(prefs, car, stat);
        out[STAT_KEYS[s]] = std::move(entry);
    }
    return out;
}

Json buttons(engine::World& world) {
    Json list = Json::array();
    // Every button is listed in this fixed order even if it cannot be found; it then reads as
    // neither shown nor enabled.
    for (const char* name : {GARAGE_START_BUTTON, GARAGE_BACK_BUTTON, GARAGE_BUY_BUTTON, GARAGE_VIDEO_BUTTON,
                             GARAGE_PAINT_BUTTON, GARAGE_PREVIOUS_BUTTON, GARAGE_NEXT_BUTTON, GARAGE_UPGRADE_BUTTONS[0],
                             GARAGE_UPGRADE_BUTTONS[1], GARAGE_UPGRADE_BUTTONS[2]}) {
        engine::GameObject* o = world.find(name);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        Json entry = Json::object();
        entry["name"] = name;
        entry["shown"] = o && o->activeInHierarchy();
        entry["enabled"] = b && b->usable();
        list.push(std::move(entry));
    }
    return list;
}

}  // namespace

void addVehicleSelectionReport(engine::World& world) {
    // The world is held by reference and read on each request, so it must outlive the callback.
    world.report().add("garage", [&world] {
        Json out = Json::object();
        VehicleSelection* garage = VehicleSelection::agent.get();
        if (!garage) return out;
        const engine::PrefStore& prefs = world.prefs();
        int car = garage->shown();
        out["vehicle"] = car;
        out["name"] = garage->nameLabel ? garage->nameLabel->text() : "";
        out["owned"] = shop::owned(prefs, car);
        // Vehicles count from 1 here while the price list starts at 0, so vehicle 1 has the price
        // at index 0.
        out["price"] = shop::VEHICLE_PRICES[size_t(car - 1)];
        // Without a turntable the yaw reads 0, the same as an unturned one.
        out["turntableYaw"] =
            garage->turntable ? garage->turntable->transform().eulerAngles().y : 0;
        out["upgrades"] = upgrades(prefs, car);
        out["coins"] = shop::coins(prefs);
        out["paint"] = garage->paint();
        out["selectedCar"] = keys::readInt(prefs, keys::SELECTED_CAR);
        out["message"] = garage->messageLabel ? garage->messageLabel->text() : "";
        out["buttons"] = buttons(world);
        out["loading"] = garage->loading && garage->loading->activeSelf();
        out["orbit"] = orbitState(world.findObjectOfType<CameraOrbit>());
        return out;
    });
}

}  // namespace bendway::scenes
