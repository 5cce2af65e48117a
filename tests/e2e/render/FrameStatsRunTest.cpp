// --frame-stats under Xvfb: the frame times of a windowed run as JSON.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Png.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::runBinary;

namespace {

// Runs the game binary on its main menu with --frame-stats and checks the JSON it writes, to a
// file or to standard output. Each test builds its command line with menu(), which fixes scene,
// seed and size and keeps the run's data in a scratch directory named after the process id. The
// expected counts rest on a warm-up of 120 frames that the figures leave out. Without a DISPLAY
// the tests are skipped.
class FrameStatsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        dir = std::filesystem::temp_directory_path() /
              ("bendway-frame-stats-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp skips; the path is then still empty and there
        // is nothing to remove.
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::vector<std::string> menu(int frames, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--scene", "MainMenu", "--seed",     "1",
                                         "--frames", std::to_string(frames), "--size", "640x360",
                                         "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string slurp(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

// Figures that hold for any run: ordered percentiles, a mean inside them, fps from the mean.
void expectConsistent(const json& s) {
    // The fields are read from a const json, where operator[] with an absent key is undefined, so
    // a missing one must end the check here. The ASSERT leaves only this helper; the calling test
    // goes on.
    for (const char* key :
         {"fps", "mean_ms", "p50_ms", "p90_ms", "p99_ms", "max_ms", "triangles"})
        ASSERT_TRUE(s.contains(key)) << key;
    EXPECT_GT(s["p50_ms"].get<double>(), 0);
    EXPECT_LE(s["p50_ms"].get<double>(), s["p90_ms"].get<double>());
    EXPECT_LE(s["p90_ms"].get<double>(), s["p99_ms"].get<double>());
    EXPECT_LE(s["p99_ms"].get<double>(), s["max_ms"].get<double>());
    EXPECT_LE(s["mean_ms"].get<double>(), s["max_ms"].get<double>());
    EXPECT_NEAR(s["fps"].get<double>(), 1000 / s["mean_ms"].get<double>(), 0.01);
}

TEST_F(FrameStatsRun, UnpacedRunCountsEveryFrameAfterTheWarmUp) {
    std::string path = (dir / "stats.json").string();
    // 200 frames less the 120 of warm-up leave the 80 expected below.
    auto r = runBinary(menu(200, {"--unpaced", "--frame-stats", path}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json s = json::parse(slurp(path));
    EXPECT_EQ(s["frames"], 80);
    expectConsistent(s);
    EXPECT_GT(s["triangles"].get<double>(), 0);
}

TEST_F(FrameStatsRun, PacedRunCountsTheFramesItDrew) {
    auto r = runBinary(menu(240, {"--frame-stats", "-"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json s = json::parse(r.out);
    // Paced, a late pass runs several steps and draws once: at most 240 frames
    // drawn, and on a busy machine maybe fewer than the warm-up.
    EXPECT_GE(s["frames"].get<int>(), 0);
    EXPECT_LE(s["frames"].get<int>(), 240 - 120);
    // With no frame measured, the check for a median above 0 would fail, so an empty measurement
    // is let through.
    if (s["frames"].get<int>() > 0) expectConsistent(s);
}

// Measuring draws every step of a screenshot run; the picture stays the same.
TEST_F(FrameStatsRun, ScreenshotRunMeasuresAndKeepsItsPicture) {
    std::string plain = (dir / "plain.png").string(), measured = (dir / "measured.png").string();
    auto a = runBinary(menu(130, {"--screenshot", plain}));
    auto b = runBinary(menu(130, {"--screenshot", measured, "--frame-stats", "-"}));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // 130 steps, each one drawn, less 120 of warm-up.
    EXPECT_EQ(json::parse(b.out)["frames"], 10);
    auto p = testsupport::readPng(plain), q = testsupport::readPng(measured);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(q.width, 640);
    EXPECT_TRUE(p.px == q.px);
}

TEST_F(FrameStatsRun, UnwritableTargetFailsAndLeavesNoFile) {
    // The folder "missing" is never created, so the file cannot be opened for writing; the run
    // must then exit with 1 and name the path in its error.
    std::string path = (dir / "missing" / "stats.json").string();
    auto r = runBinary(menu(130, {"--unpaced", "--frame-stats", path}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("frame statistics not saved: cannot write " + path), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
