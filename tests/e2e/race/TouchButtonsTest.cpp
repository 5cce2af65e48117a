// The touch layout in a real window: run as on a phone, the pointer's
// touches on the throttle make the car go and a touch on the pause button
// pauses the race. Input is played with xdotool on an X server of the test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HudText.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;

namespace {

constexpr int W = 960, H = 540;

std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
}

// The centre of a button in window pixels (y down) from a run's "buttons" report.
std::string centreOf(const json& buttons, const std::string& name) {
    for (const json& b : buttons)
        if (b["name"] == name) {
            const json& r = b["rect"];
            int x = int(r[0].get<double>() + r[2].get<double>() / 2);
            int y = H - int(r[1].get<double>() + r[3].get<double>() / 2);
            return std::to_string(x) + " " + std::to_string(y);
        }
    ADD_FAILURE() << "no button " << name;
    return "0 0";
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST(TouchButtons, ThrottleDrivesAndPausePausesInAPhoneWindow) {
    testsupport::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    auto dir = std::filesystem::temp_directory_path() /
               ("bendway-touch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"--scene",      "GamePlay",    "--set-int", "GameType=1",
                                     "--set-int",    "SelectedLevel=1", "--phone",   "--size",
                                     std::to_string(W) + "x" + std::to_string(H), "--seed",
                                     "1",            "--data-dir",  dir.string(), "--report", "-"};

    // A few steps say where the buttons are.
    auto where = args;
    where.insert(where.end(), {"--frames", "5"});
    auto first = testsupport::runBinary(where);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    json buttons = json::parse(first.out)["buttons"];
    std::string throttle = centreOf(buttons, "ThrottleButton");
    std::string pauseButton = centreOf(buttons, "PauseButton");

    // 25 s of race: the throttle is held well past the countdown,
    // then the pause is touched; the run goes on long after that.
    auto race = args;
    race.insert(race.end(), {"--frames", "1500"});
    testsupport::RunningBinary run(race);
    std::string window = output("timeout 60 xdotool search --sync --name '^Bendway$' | head -1");
    ASSERT_FALSE(window.empty()) << "no window";
    window.pop_back();
    pause(2);
    xdotool("mousemove --window " + window + " " + throttle + " mousedown 1");
    pause(10);
    xdotool("mouseup 1");
    xdotool("mousemove --window " + window + " " + pauseButton + " click 1");
    auto r = run.finish();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    json report = json::parse(r.out);
    EXPECT_GT(report["player"]["speed"].get<double>(), 0.5) << "the throttle drove the car";
    EXPECT_GT(std::stoi("0" + testsupport::hudText(report, 5)), 45) << "the speed label rose";
    EXPECT_EQ(report["race"]["raceStatus"], 1);
    EXPECT_EQ(report["race"]["isPaused"], 1);
    EXPECT_EQ(report["pause"]["panelShown"], true);
    for (const json& b : report["buttons"]) {
        if (b["name"] == "PauseResumeButton") {
            EXPECT_TRUE(b["active"]) << "the pause panel is up";
        }
        if (b["name"] == "PauseButton") {
            EXPECT_FALSE(b["enabled"]);
        }
    }
}

}  // namespace
