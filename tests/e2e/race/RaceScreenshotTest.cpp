// Windowed races under Xvfb: what the player sees in the first bend and in
// the middle of the pack.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/support/Png.h"
#include "tests/support/RunBinary.h"

using engine::Color32;

using testsupport::Png;
using testsupport::readPng;

namespace {

constexpr int W = 960, H = 540;

int brightness(Color32 c) {
    return (c.r + c.g + c.b) / 3;
}
bool skyBlue(Color32 c) {
    return c.b > c.r + 30 && c.b > 150;
}
bool asphalt(Color32 c) {
    int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    return hi - lo < 30 && hi > 40 && hi < 170;
}

// Share of pixels of a row segment that pass the test.
template <class Test>
float share(const Png& p, int y, int x0, int x1, Test test) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += test(p.at(x, y)) ? 1 : 0;
    return float(n) / float(x1 - x0);
}

TEST(RaceScreenshot, FirstBendShowsSkyRoadAndMap) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    auto dir = std::filesystem::temp_directory_path() /
               ("bendway-race-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "bend.png").string();
    // Frame 790 of level 1: the car has just entered the first bend, a left one.
    // No ads: the banner would cover the road's bottom edge read below.
    auto r = testsupport::runBinary({"--scene", "GamePlay", "--set-int", "GameType=1", "--set-int",
                                     "SelectedLevel=1", "--autopilot", "--seed", "1", "--frames",
                                     "790", "--size", std::to_string(W) + "x" + std::to_string(H),
                                     "--screenshot", shot, "--data-dir", dir.string(), "--no-ads"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Png p = readPng(shot);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(p.width, W);
    ASSERT_EQ(p.height, H);

    EXPECT_GT(share(p, 4, W / 4, W * 3 / 4, skyBlue), 0.4f) << "sky along the top";
    EXPECT_GT(share(p, H - 6, W * 3 / 8, W * 5 / 8, asphalt), 0.6f) << "road at the bottom centre";
    // The map's disc darkens the sky in the top-left corner.
    int map = brightness(p.at(H * 40 / 720, H * 100 / 720));
    int sky = brightness(p.at(W / 2, H * 100 / 720));
    EXPECT_GT(sky - map, 40) << "map " << map << " sky " << sky;
}

// Share of pixels of a rectangle that pass the test.
template <class Test>
float areaShare(const Png& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.at(x, y)) ? 1 : 0;
    return float(n) / float((x1 - x0) * (y1 - y0));
}

TEST(RaceScreenshot, MidPackShowsRivalLabelsAndTheRankBoard) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    auto dir = std::filesystem::temp_directory_path() /
               ("bendway-pack-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "pack.png").string();
    // 20 s into level 5 the player, from the back of the grid, is among the rivals.
    auto r = testsupport::runBinary({"--scene", "GamePlay", "--set-int", "GameType=1", "--set-int",
                                     "SelectedLevel=5", "--set-string", "PlayerName=Tester",
                                     "--autopilot", "--seed", "1", "--frames", "1200", "--size",
                                     std::to_string(W) + "x" + std::to_string(H), "--screenshot",
                                     shot, "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Png p = readPng(shot);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(p.width, W);
    ASSERT_EQ(p.height, H);

    // The board under the map: dark plates, the player's row rimmed green.
    float s = float(H) / 768;
    int x0 = int(18 * s), x1 = int(244 * s), y0 = int(226 * s), y1 = int(410 * s);
    EXPECT_GT(areaShare(p, x0, y0, x1, y1, [](Color32 c) { return brightness(c) < 80; }), 0.45f);
    EXPECT_GT(areaShare(p, x0, y0, x1, y1,
                        [](Color32 c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 60; }),
              0.003f)
        << "the player's row";
    // Name plates over the rivals just ahead: dark blue-grey over the road.
    auto plate = [](Color32 c) { return c.b > c.r + 7 && c.b < 77 && c.g < 77; };
    EXPECT_GT(areaShare(p, W * 3 / 16, H * 5 / 16, W * 11 / 16, H / 2, plate), 0.01f);
}

}  // namespace
