// The controls page's report section from a headless run of the real
// binary: a row per action as shown, read from the stored controls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunBinary.h"

using testsupport::runBinary;

TEST(ControlsRun, ReportShowsEveryActionsKeyAndPadButtonAsStored) {
    // 20 is the number of the engine's Key::T, 10 of PadButton::RightShoulder.
    auto r = runBinary({"--headless", "--scene", "Controls", "--frames", "3", "--set-int",
                        "ControlKey_Throttle=20", "--set-int", "ControlPad_Nitro=10", "--set-float",
                        "StickDeadZone=0.35", "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto controls = nlohmann::json::parse(r.out)["controls"];
    EXPECT_EQ(controls["shown"], true);
    const auto& rows = controls["rows"];
    ASSERT_EQ(rows.size(), 8u);
    const char* expected[][3] = {
        {"THROTTLE", "T", "RT"},
        {"BRAKE / REVERSE", "DOWN", "LT"},
        {"STEER LEFT", "LEFT", "D-PAD LEFT"},
        {"STEER RIGHT", "RIGHT", "D-PAD RIGHT"},
        {"NITRO", "LEFT SHIFT", "RB"},
        {"PAINT", "C", "Y"},
        {"FIRE", "LEFT CTRL", "A"},
        {"PAUSE", "P", "START"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]["action"], expected[i][0]);
        EXPECT_EQ(rows[i]["key"], expected[i][1]) << expected[i][0];
        EXPECT_EQ(rows[i]["padButton"], expected[i][2]) << expected[i][0];
    }
    EXPECT_TRUE(controls["prompt"].is_null());
    EXPECT_TRUE(controls["conflict"].is_null());
    EXPECT_EQ(controls["deadZone"], "35%");
    EXPECT_EQ(controls["sensitivity"], "1.0");
    EXPECT_EQ(controls["rumble"], "ON");
}
