#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

#include "tests/support/RunBinary.h"

using testsupport::runBinary;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

Shot screenshot(const std::string& name, const std::vector<std::string>& extra = {}) {
    std::string stem = "/tmp/bendway-" + name + "-" + std::to_string(getpid());
    std::string path = stem + ".png";
    // A data folder of its own: windowed runs must not touch the player's progress.
    std::vector<std::string> args = {"--scene", "Demo", "--frames", "30", "--seed", "1", "--size",
                                     "1280x720", "--screenshot", path, "--data-dir", stem + "-data"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runBinary(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Shot s;
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &s.width, &s.height, &n, 3);
    if (px) {
        s.rgb.assign(px, px + size_t(s.width) * s.height * 3);
        stbi_image_free(px);
    }
    std::remove(path.c_str());
    std::system(("rm -rf '" + stem + "-data'").c_str());
    return s;
}

void expectColour(const Shot& s, int x, int y, int r, int g, int b, int tolerance) {
    const unsigned char* p = s.at(x, y);
    EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

bool isRoad(const unsigned char* p) { return std::abs(p[0] - 64) < 8 && std::abs(p[1] - 64) < 8 && std::abs(p[2] - 71) < 8; }

// Centre of the road's pixels on one row.
double roadCentre(const Shot& s, int y) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < s.width; ++x)
        if (isRoad(s.at(x, y))) {
            sum += x;
            ++count;
        }
    return count ? sum / count : -1;
}

}  // namespace

TEST(DemoScreenshot, ShowsSkyRoadTextGradientAndTheBend) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (./test runs under xvfb-run)";
    Shot flat = screenshot("flat");
    ASSERT_EQ(flat.width, 1280);
    ASSERT_EQ(flat.height, 720);
    expectColour(flat, 640, 4, 115, 179, 242, 3);  // sky
    expectColour(flat, 600, 716, 64, 64, 71, 3);   // road, unlit

    int bright = 0;  // the title's white letters
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 420; ++x) bright += flat.at(x, y)[0] > 230 && flat.at(x, y)[2] > 230;
    EXPECT_GT(bright, 500);

    // The gradient panel, right of its caption, half way down: the midpoint colour.
    expectColour(flat, 1062, 56, 128, 0, 0, 4);

    Shot bent = screenshot("bent", {"--set-float", "DemoBend=1"});
    double nearFlat = roadCentre(flat, 600), nearBent = roadCentre(bent, 600);
    double farFlat = roadCentre(flat, 300), farBent = roadCentre(bent, 300);
    EXPECT_NEAR(nearFlat, nearBent, 1.0) << "before the bend offset nothing moves";
    EXPECT_GT(farBent - farFlat, 8.0) << "beyond the offset the road is shifted sideways";
}
