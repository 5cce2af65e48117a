/*
 * Paints gradients, patterns, shapes, noise and text into small in-memory images, then checks
 * single pixels, summed alpha or the returned box against known values. A painter is built around
 * an image and writes into it, so the tests paint first and read the same image afterwards. Shapes
 * and text alignments are data-driven: a case struct goes through a parameterised fixture into one
 * shared test body. Colours go in as floats from 0 to 1 and are read back as bytes from 0 to 255.
 */
#include "engine/content/TexturePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

TEST(TexturePainter, GradientsHitBothEndsAndTheMidpoint) {
    // 101 pixels a side put pixel 50 exactly halfway between 0 and 100. The grey there is 0.5 *
    // 255 = 127.5, which must round up to 128; an even size would have no exact middle pixel.
    Image img(101, 101);
    TexturePainter p(img);
    p.verticalGradient({0, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_EQ(img.at(7, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(img.at(7, 50), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(img.at(7, 100), (Color32{255, 255, 255, 255}));
    p.horizontalGradient(RED, BLUE);
    EXPECT_EQ(img.at(0, 9), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.at(50, 9), (Color32{128, 0, 128, 255}));
    EXPECT_EQ(img.at(100, 9), (Color32{0, 0, 255, 255}));
}

TEST(TexturePainter, StripesAndCheckerAlternate) {
    Image img(32, 32);
    TexturePainter(img).stripes(RED, BLUE, 4);
    // Column / 4 gives the band, and even bands take the first colour: 1 / 4 = 0 is red, 5 / 4 = 1
    // is blue, 9 / 4 = 2 is red. At 90 degrees the same sum runs on the row instead.
    EXPECT_EQ(img.at(1, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.at(5, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.at(9, 20), (Color32{255, 0, 0, 255}));
    TexturePainter(img).stripes(RED, BLUE, 4, 90);  // horizontal bands
    EXPECT_EQ(img.at(20, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.at(20, 5), (Color32{0, 0, 255, 255}));
    TexturePainter(img).checker(RED, BLUE, 8);
    // An even sum of cell column and cell row gives the first colour: (8, 0) is 1 + 0, so blue,
    // and (8, 8) is 1 + 1, so red.
    EXPECT_EQ(img.at(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.at(8, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(img.at(8, 8), (Color32{255, 0, 0, 255}));
}

// One red shape and what it must leave behind. The inside point has to fall on a fully covered
// pixel and the outside point on one the soft edge does not reach. Change the numbers in draw and
// the area has to be worked out again.
struct ShapeCase {
    const char* name;
    std::function<void(TexturePainter&)> draw;
    Vec2 inside, outside;
    float area;  // exact area in pixels; anti-aliased coverage must sum to it
};

// The rounded rectangle loses (4 - pi) * r * r at its corners: 800 - 21.5 = 778.5. The line is 40
// * 4 = 160 plus two round caps that together make a disc of radius 2. The rect ends at x = 30.5,
// so column 32 is clear.
const ShapeCase SHAPES[] = {
    {"rect", [](TexturePainter& p) { p.rect(10, 10.5f, 20.5f, 10, RED); }, {20, 15}, {32, 15}, 205},
    {"roundedRect",
     [](TexturePainter& p) { p.roundedRect(10, 10, 40, 20, 5, RED); },
     {11, 20},
     {10.5f, 10.5f},
     800 - (4 - 3.14159265f) * 25},
    {"circle",
     [](TexturePainter& p) { p.circle(32, 32, 10.25f, RED); },
     {41, 32},
     {43, 32},
     3.14159265f * 10.25f * 10.25f},
    {"ellipse",
     [](TexturePainter& p) { p.ellipse(32, 32, 12, 6, RED); },
     {42, 32},
     {32, 40},
     3.14159265f * 72},
    {"line",
     [](TexturePainter& p) { p.line(10, 10, 50, 10, 4, RED); },
     {30, 11},
     {30, 13},
     160 + 3.14159265f * 4},
    {"polygon",
     [](TexturePainter& p) {
         p.polygon({{10, 10}, {50, 10}, {10, 40}}, RED);
     },
     {12, 30},
     {40, 30},
     600},
};

class TextureShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(TextureShape, CoversInsideNotOutsideWithExactArea) {
    Image img(64, 64);
    TexturePainter p(img);
    GetParam().draw(p);
    Vec2 in = GetParam().inside, out = GetParam().outside;
    // Points are cut to whole pixels, so the rounded rectangle's (10.5, 10.5) reads pixel (10,
    // 10), in the corner that was rounded off.
    EXPECT_EQ(img.at(int(in.x), int(in.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img.at(int(out.x), int(out.y)).a, 0);
    // A partly covered pixel counts as its fraction: alpha 51 adds 0.2. The 1.5% margin, about 3
    // pixels for the rect, absorbs the rounding of alpha to bytes.
    double covered = 0;
    for (const Color32& c : img.pixels) covered += c.a / 255.0;
    EXPECT_NEAR(covered, GetParam().area, GetParam().area * 0.015);
}

// The case name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, TextureShape, testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TexturePainter, TranslucentPaintBlendsOver) {
    Image img(2, 1);
    img.at(0, 0) = {0, 0, 0, 255};
    img.at(1, 0) = {0, 0, 0, 0};
    TexturePainter(img).rect(0, 0, 2, 1, {1, 1, 1, 0.5f});
    // Half white over opaque black gives grey 128 at full alpha. Over a clear pixel the black
    // stored beneath must not darken the result: the colour stays 255 and the 0.5 goes into alpha.
    EXPECT_EQ(img.at(0, 0), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(img.at(1, 0), (Color32{255, 255, 255, 128}));
}

TEST(TexturePainter, NoiseIsBoundedAndRepeatsPerSeed) {
    auto paint = [](uint32_t seed, float cell) {
        // Mid grey leaves room on both sides, so an overshoot would show instead of being clamped
        // at 0 or 255.
        Image img(64, 64, {128, 128, 128, 255});
        TexturePainter(img).noise(seed, 0.1f, cell);
        return img;
    };
    for (float cell : {1.0f, 8.0f}) {
        Image a = paint(7, cell);
        EXPECT_EQ(a.pixels, paint(7, cell).pixels);
        EXPECT_NE(a.pixels, paint(8, cell).pixels);
        int lo = 255, hi = 0;
        for (const Color32& c : a.pixels) {
            lo = std::min<int>(lo, c.r), hi = std::max<int>(hi, c.r);
            EXPECT_EQ(c.r, c.b);  // grey noise keeps the hue
        }
        // Strength 0.1 is 25.5 of 255, rounded up to 26, so red stays within 102 to 154. The
        // spread check below fails if the noise hardly changes the image.
        EXPECT_GE(lo, 128 - 26);
        EXPECT_LE(hi, 128 + 26);
        EXPECT_GT(hi - lo, 10);
    }
}

struct TextCase {
    TextAlign align;
    TextVAlign vAlign;
};

class TextureText : public testing::TestWithParam<TextCase> {};

TEST_P(TextureText, InkStaysInsideTheAnchoredBox) {
    Image img(256, 96);
    TexturePainter p(img);
    TextStyle style{
        .size = 28, .color = {1, 1, 0, 1}, .align = GetParam().align, .vAlign = GetParam().vAlign};
    PixelRect box = p.text("Bendway 42", 128, 48, style);
    TextMetrics m = Font::get(FontStyle::Bold, 28).measure("Bendway 42");
    EXPECT_EQ(box.w, m.width);
    EXPECT_EQ(box.h, m.height);
    // Both tables are indexed by the enum value, so their entries must stay in the order of
    // TextAlign and TextVAlign. The one-pixel tolerance allows for halving an odd width or height.
    int expectX[] = {128, 128 - m.width / 2, 128 - m.width};
    int expectY[] = {48, 48 - m.height / 2, 48 - m.ascent, 48 - m.height};
    EXPECT_NEAR(box.x, expectX[int(GetParam().align)], 1);
    EXPECT_NEAR(box.y, expectY[int(GetParam().vAlign)], 1);

    int solid = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Color32& c = img.at(x, y);
            bool inBox = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            if (!inBox) {
                // ASSERT ends the test at the first stray pixel instead of reporting one failure
                // for each.
                ASSERT_EQ(c.a, 0) << "ink at " << x << "," << y;
            }
            // Edge pixels are only partly covered, so the exact colour is checked at full alpha.
            // The count afterwards keeps an empty drawing from passing.
            if (c.a == 255) {
                ++solid;
                EXPECT_EQ(c, (Color32{255, 255, 0, 255}));
            }
        }
    }
    EXPECT_GT(solid, 200);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextureText,
                         testing::Values(TextCase{TextAlign::Left, TextVAlign::Top},
                                         TextCase{TextAlign::Centre, TextVAlign::Middle},
                                         TextCase{TextAlign::Right, TextVAlign::Baseline},
                                         TextCase{TextAlign::Centre, TextVAlign::Bottom}));

}  // namespace
}  // namespace engine
