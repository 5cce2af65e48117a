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
inline constexpr const char* BUY_BUTTON = "BuyButton";
inline constexpr const char* VIDEO_BUTTON = "VideoButton";
inline constexpr const char* PAINT_BUTTON = "PaintButton";
inline constexpr const char* NEXT_BUTTON = "NextButton";
inline constexpr const char* PREVIOUS_BUTTON = "PreviousButton";
inline constexpr const char* UPGRADE_BUTTONS[3] = {"SpeedButton", "HandlingButton", "BrakeButton"};

void buildVehicleSelectionScene(engine::World& world);

}  // namespace bendway::scenes
