/*
 * Runs the binary in a real window, saves the Demo scene as a PNG and checks its pixels. One shot
 * is compared with fixed colours at fixed points; a second, which differs only in its bend
 * setting, is compared with the first. Both share seed, size and frame count, so a sideways shift
 * of the road between them comes from the bend.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/Png.h"
#include "tests/support/RunBinary.h"

using testsupport::runBinary;

namespace {

using engine::Color32;
using testsupport::Png;

// Failures are recorded with EXPECT because gtest's ASSERT macros need a function returning void,
// so the PNG is read even after a failed run.
Png screenshot(const std::string& name, const std::vector<std::string>& extra = {}) {
    std::string stem = "/tmp/bendway-" + name + "-" + std::to_string(getpid());
    std::string path = stem + ".png";
    // A data folder of its own: windowed runs must not touch the player's progress.
    std::vector<std::string> args = {"--scene", "Demo", "--frames", "30", "--seed", "1", "--size",
                                     "1280x720", "--screenshot", path, "--data-dir", stem + "-data"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runBinary(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Png s = testsupport::readPng(path);
    std::remove(path.c_str());
    std::system(("rm -rf '" + stem + "-data'").c_str());
    return s;
}

void expectColour(const Png& s, int x, int y, int r, int g, int b, int tolerance) {
    Color32 p = s.at(x, y);
    EXPECT_NEAR(p.r, r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, b, tolerance) << "at " << x << "," << y;
}

double roadCentre(const Png& s, int y) {
    return testsupport::rowCentre(s, y, [](Color32 c) {
        return std::abs(c.r - 64) < 8 && std::abs(c.g - 64) < 8 && std::abs(c.b - 71) < 8;
    });
}

}  // namespace

TEST(DemoScreenshot, ShowsSkyRoadTextGradientAndTheBend) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (./test runs under xvfb-run)";
    Png flat = screenshot("flat");
    ASSERT_EQ(flat.width, 1280);
    ASSERT_EQ(flat.height, 720);
    expectColour(flat, 640, 4, 115, 179, 242, 3);  // sky
    expectColour(flat, 600, 716, 64, 64, 71, 3);   // road, unlit

    // The sky colour has red near 115, well under 230, so it adds nothing; over 500 of the 16000
    // pixels scanned must be white.
    int bright = 0;  // the title's white letters
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 420; ++x) bright += flat.at(x, y).r > 230 && flat.at(x, y).b > 230;
    EXPECT_GT(bright, 500);

    // The gradient panel, right of its caption, half way down: the midpoint colour.
    expectColour(flat, 1062, 56, 128, 0, 0, 4);

    Png bent = screenshot("bent", {"--set-float", "DemoBend=1"});
    // Row 600 is low in the picture and so near the camera; row 300 is farther along the road.
    double nearFlat = roadCentre(flat, 600), nearBent = roadCentre(bent, 600);
    double farFlat = roadCentre(flat, 300), farBent = roadCentre(bent, 300);
    EXPECT_NEAR(nearFlat, nearBent, 1.0) << "before the bend offset nothing moves";
    EXPECT_GT(farBent - farFlat, 8.0) << "beyond the offset the road is shifted sideways";
}
