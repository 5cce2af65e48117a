// The soak of the sanitized binary. The other end-to-end tests drive the
// release binary for speed, so here the address and undefined-behaviour
// checks watch the whole program: races of every game type, and one in a
// window, must run clean and report exactly what the release binary reports
// (a difference means undefined behaviour or a read of uninitialised memory).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/Png.h"
#include "tests/support/RunBinary.h"

using testsupport::Binary;

namespace {

// The report a run prints; empty, with the failure recorded, when it does not exit cleanly.
std::string reportOf(const std::vector<std::string>& args, Binary binary) {
    auto r = testsupport::runBinary(args, binary);
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
    EXPECT_NE(r.out.find("\"race\""), std::string::npos);
    return r.exitCode == 0 ? r.out : std::string();
}

// Headless runs start no graphics driver, so leak checks stay on for them.
class HeadlessRace : public ::testing::TestWithParam<int> {};

TEST_P(HeadlessRace, ReportsWhatTheReleaseBinaryReports) {
    auto args = testsupport::raceArgs(GetParam(), 1, 6000);
    std::string sanitized = reportOf(args, Binary::Sanitized);
    ASSERT_FALSE(sanitized.empty());
    EXPECT_EQ(sanitized, reportOf(args, Binary::Release));
}

INSTANTIATE_TEST_SUITE_P(SanitizedRun, HeadlessRace, ::testing::Range(1, 6),
                         [](const auto& info) { return "GameType" + std::to_string(info.param); });

TEST(SanitizedWindow, RaceReportsWhatTheReleaseBinaryReports) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    auto dir =
        std::filesystem::temp_directory_path() / ("bendway-soak-" + std::to_string(::getpid()));
    std::string reports[2];
    for (Binary binary : {Binary::Sanitized, Binary::Release}) {
        // A store of its own for each run: a windowed race saves progress.
        auto run = dir / (binary == Binary::Sanitized ? "sanitized" : "release");
        std::filesystem::create_directories(run);
        std::string shot = (run / "bend.png").string();
        auto args = testsupport::raceArgs(
            1, 1, 790, {"--size", "960x540", "--screenshot", shot, "--data-dir", run.string()});
        std::erase(args, std::string("--headless"));
        reports[binary == Binary::Sanitized ? 0 : 1] = reportOf(args, binary);
        EXPECT_EQ(testsupport::readPng(shot).width, 960) << "the picture is saved";
    }
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

// The long soak (./test --soak): every game type on levels 1, 10, 20 and 30,
// autopilot races long enough to end, sanitized, must run clean.
class SoakRace : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SoakRace, RunsCleanToTheEnd) {
    auto [type, level] = GetParam();
    auto r = testsupport::runBinary(testsupport::raceArgs(type, level, 12000), Binary::Sanitized);
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
    EXPECT_NE(r.out.find("\"race\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SanitizedSoak, SoakRace,
                         ::testing::Combine(::testing::Range(1, 6),
                                            ::testing::Values(1, 10, 20, 30)),
                         [](const auto& info) {
                             return "GameType" + std::to_string(std::get<0>(info.param)) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
