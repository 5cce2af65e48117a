// Replays of the real binary: a run recorded with --record and played back
// with --replay, by a later start of the binary, ends in the same report,
// headless or in a window; keys played at a window are recorded, and keys
// played at a replay's window change nothing; a bad file is refused naming
// the file and the step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PrivateDisplay.h"
#include "tests/support/RunBinary.h"

namespace fs = std::filesystem;
using testsupport::runBinary;

namespace {

fs::path scratch(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("bendway-replay-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The report a run prints; empty, with the failure recorded, when it fails.
std::string reportOf(const std::vector<std::string>& args) {
    auto r = runBinary(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_NE(r.out.find("\"frames\""), std::string::npos);
    return r.exitCode == 0 ? r.out : std::string();
}

std::vector<std::string> replayArgs(const fs::path& file, bool headless, const fs::path& dataDir) {
    std::vector<std::string> a = {"--replay", file.string(), "--report",
                                  "-",        "--data-dir",  dataDir.string()};
    if (headless) a.push_back("--headless");
    return a;
}

void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
}

std::string windowId() {
    std::string out;
    if (FILE* p = popen("timeout 60 xdotool search --sync --name '^Bendway$' | head -1", "r")) {
        char buf[64];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// The keys a player would press in a race: throttle held, a steer, a
// pause and its resume, nitro.
void playRaceKeys(const std::string& window) {
    auto pause = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    pause(4.5);
    xdotool("keydown --window " + window + " Up");
    pause(1.5);
    xdotool("key --window " + window + " --delay 300 Left Escape Escape space");
    pause(0.5);
    xdotool("keyup --window " + window + " Up");
}

class AutopilotReplay : public ::testing::TestWithParam<int> {};

// Long enough to be past the countdown and racing; short so that the paced
// window replays stay quick.
constexpr int RACE_STEPS = 900;

TEST_P(AutopilotReplay, ReplaysToTheSameReportHeadlessAndInAWindow) {
    fs::path dir = scratch("autopilot" + std::to_string(GetParam()));
    fs::path file = dir / "race.replay";
    std::string recorded =
        reportOf(testsupport::raceArgs(GetParam(), 1, RACE_STEPS, {"--record", file.string()}));
    ASSERT_FALSE(recorded.empty());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(reportOf(replayArgs(file, true, dir)), recorded) << "headless";
    if (std::getenv("DISPLAY")) {
        EXPECT_EQ(reportOf(replayArgs(file, false, dir)), recorded) << "in a window";
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ReplayRun, AutopilotReplay, ::testing::Range(1, 6),
                         [](const auto& info) { return "GameType" + std::to_string(info.param); });

// Keys played at a window race (real device input, real time, the window's
// size) are in its recording; the progress store it saved to is not touched
// by the replays, and keys played at a replay's window are not heard.
TEST(ReplayRun, KeysPlayedAtAWindowReplayAndKeysAtAReplayAreNotHeard) {
    testsupport::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    fs::path dir = scratch("window");
    fs::path file = dir / "keys.replay";
    std::vector<std::string> race = {
        "--scene",    "GamePlay",   "--set-int", "GameType=1",  "--set-int", "SelectedLevel=2",
        "--size",     "960x540",    "--seed",    "3",           "--frames",  "600",
        "--data-dir", dir.string(), "--record",  file.string(), "--report",  "-"};
    testsupport::RunningBinary live(race);
    std::string window = windowId();
    ASSERT_FALSE(window.empty()) << "no window";
    playRaceKeys(window);
    auto played = live.finish();
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::string progress = slurp(dir / "progress.db");
    ASSERT_FALSE(progress.empty());
    EXPECT_NE(slurp(file).find(" k+"), std::string::npos) << "the keys are in the tape";

    EXPECT_EQ(reportOf(replayArgs(file, true, dir)), played.out) << "headless";
    testsupport::RunningBinary replay(replayArgs(file, false, dir));
    window = windowId();
    ASSERT_FALSE(window.empty()) << "no replay window";
    playRaceKeys(window);
    auto replayed = replay.finish();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out) << "in a window, keys played at it";
    EXPECT_EQ(slurp(dir / "progress.db"), progress) << "a replay keeps off the player's progress";
    fs::remove_all(dir);
}

TEST(ReplayRun, BadFilesAreRefusedNamingTheFileAndTheStep) {
    fs::path dir = scratch("bad");
    fs::path good = dir / "good.replay";
    ASSERT_FALSE(reportOf(testsupport::raceArgs(1, 1, 400, {"--record", good.string()})).empty());
    const std::string text = slurp(good);
    // A step line well into the race: its start and its step number.
    size_t line = text.find("\nend ");
    std::string step;
    for (size_t at = text.find("\n1 "); at != std::string::npos && at < line;
         at = text.find('\n', at + 1)) {
        step = text.substr(at + 1, text.find(' ', at + 1) - at - 1);
        if (std::stoi(step) > 200) {
            line = at + 1;
            break;
        }
    }
    ASSERT_GT(std::stoi(step), 200) << text.substr(0, 2000);
    struct Case {
        const char* name;
        std::string content;
        std::string says;
    };
    auto replaced = [&](size_t at, size_t length, const std::string& with) {
        return std::string(text).replace(at, length, with);
    };
    size_t buildAt = text.find("build ") + 6;
    const Case cases[] = {
        {"truncated", text.substr(0, line), "cut short"},
        {"truncated-header", text.substr(0, text.find("store")), "cut short"},
        {"not-a-replay", "hello\n" + text, "not a replay"},
        {"version", replaced(0, text.find('\n'), "bendway-replay 2"), "format 2"},
        {"build", replaced(buildAt, 4, "zzzz"), "build zzzz"},
        {"step", replaced(line, step.size(), step + " zz"), "step " + step},
        {"order", replaced(line, step.size(), "1"), "not a later step"},
    };
    for (const Case& c : cases) {
        fs::path file = dir / (std::string(c.name) + ".replay");
        std::ofstream(file, std::ios::binary) << c.content;
        auto r = runBinary(replayArgs(file, true, dir));
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name << ": no report of a partial run";
    }
    fs::remove_all(dir);
}

TEST(ReplayRun, ReplayRefusesWhatItsFileDecides) {
    for (const char* option : {"--record", "--seed", "--autopilot", "--set-int", "--phone"}) {
        std::vector<std::string> args = {"--headless", "--replay", "x.replay", option};
        if (std::string(option) != "--autopilot" && std::string(option) != "--phone")
            args.push_back(std::string(option) == "--set-int" ? "GameType=2" : "1");
        auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Usage: bendway"), std::string::npos) << r.err;
    }
}

}  // namespace
