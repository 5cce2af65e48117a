// What the player's input means, as the game sets it (Input::configure):
// named actions, each held by any of its keys or pad buttons; axes made of a
// negative and a positive action, optionally fed by a stick; the stick's dead
// zone; whether the pad may rumble.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

namespace engine {

struct ActionBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<PadButton> padButtons;
};

enum class StickAxis : uint8_t { None, LeftX, LeftY };

struct AxisBinding {
    std::string name;
    std::string negative, positive;  // action names
    StickAxis stick = StickAxis::None;
    // Scales the stick's reading (past the dead zone) and how fast held keys
    // move the axis.
    float sensitivity = 1;
};

struct InputConfig {
    std::vector<ActionBinding> actions;
    std::vector<AxisBinding> axes;
    float stickDeadZone = 0.2f;  // of the stick's travel, per direction
    bool rumble = true;

    const ActionBinding* action(std::string_view name) const {
        for (const ActionBinding& a : actions)
            if (a.name == name) return &a;
        return nullptr;
    }
    ActionBinding* action(std::string_view name) {
        return const_cast<ActionBinding*>(std::as_const(*this).action(name));
    }
};

}  // namespace engine
