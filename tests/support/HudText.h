// Reads a race report's HUD as the player reads it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

// The text of the first shown display with this number, "" when none shows.
inline std::string hudText(const nlohmann::json& report, int number) {
    for (const nlohmann::json& d : report["hud"]["displays"])
        if (d["number"] == number && d["text"] != "") return d["text"];
    return "";
}

}  // namespace testsupport
