// The scene "VehicleSelection", the garage: a 3D camera and light over the
// vehicle shown on its turntable, the stats, upgrades, paint, purchase and
// video buttons, and the start into the race.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* GARAGE_START_BUTTON = "StartButton";
inline constexpr const char* GARAGE_BACK_BUTTON = "BackButton";
inline constexpr const char* GARAGE_BUY_BUTTON = "BuyButton";
inline constexpr const char* GARAGE_VIDEO_BUTTON = "VideoButton";
inline constexpr const char* GARAGE_PAINT_BUTTON = "PaintButton";
inline constexpr const char* GARAGE_NEXT_BUTTON = "NextButton";
inline constexpr const char* GARAGE_PREVIOUS_BUTTON = "PreviousButton";
inline constexpr const char* GARAGE_UPGRADE_BUTTONS[3] = {"SpeedButton", "HandlingButton",
                                                           "BrakeButton"};

void buildVehicleSelectionScene(engine::World& world);

}  // namespace bendway::scenes
