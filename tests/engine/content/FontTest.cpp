/*
 * Checks fonts through their measurements and their pixels. Fonts come from a shared cache, so the
 * tests hold references to them. One test adds up glyph advances and kerning and compares the sum
 * with the string's width; another scans rendered images with inkBox to tie bearings, ascent and
 * ink rows together.
 */
#include "engine/content/Font.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Ink bounding box of an image: {x0, y0, x1, y1} inclusive, or x0 > x1 if empty.
std::array<int, 4> inkBox(const Image& img) {
    // Starts past the far edges, so the first inked pixel replaces all four values. A blank image
    // keeps x1 = -1, which is how callers see it is empty.
    std::array<int, 4> b{img.width, img.height, -1, -1};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y).a)
                b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
    return b;
}

TEST(Font, MissingFileIsAnErrorNamingThePath) {
    try {
        Font::open("/no/such/dir/Missing.ttf", 20);
        // Reached only if open returns; without it a call that threw nothing would pass.
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/dir/Missing.ttf"), std::string::npos);
    }
}

TEST(Font, OpenedFontsAreCachedPerPathAndSize) {
    Font& a = Font::get(FontStyle::Bold, 20);
    EXPECT_EQ(&a, &Font::open(Font::DEJAVU_SANS_BOLD, 20));
    EXPECT_NE(&a, &Font::get(FontStyle::Bold, 21));
    EXPECT_NE(&a, &Font::get(FontStyle::Regular, 20));
}

TEST(Font, MeasureMatchesRenderAndGlyphAdvances) {
    Font& f = Font::get(FontStyle::Regular, 24);
    TextMetrics m = f.measure("Wave");
    EXPECT_EQ(m.height, f.lineHeight());
    EXPECT_EQ(m.height, m.ascent - m.descent);
    EXPECT_GT(m.ascent, 12);
    Image img = f.render("Wave");
    EXPECT_EQ(img.width, m.width);
    EXPECT_EQ(img.height, m.height);
    int advances = 0;
    const char32_t word[] = {'W', 'a', 'v', 'e'};
    // Kerning belongs to a pair, so it starts at the second letter: Wa, av, ve.
    for (int i = 0; i < 4; ++i)
        advances += f.glyphMetrics(word[i]).advance + (i ? f.kerning(word[i - 1], word[i]) : 0);
    EXPECT_NEAR(m.width, advances, 2);
    EXPECT_EQ(f.measure("").width, 0);
    EXPECT_EQ(f.render("").width, 0);
}

// Glyph bitmaps are the ink box placed by their bearings, so an atlas built
// from them lays text out exactly as the string renderer does.
TEST(Font, GlyphBitmapSitsWhereTheStringRendererPutsIt) {
    Font& f = Font::get(FontStyle::Bold, 32);
    for (char32_t ch : {U'A', U'g', U'j', U'.', U'Å'}) {
        GlyphBitmap g = f.glyph(ch);
        EXPECT_EQ(g.image.width, g.metrics.width);
        EXPECT_EQ(g.image.height, g.metrics.height);
        std::array<int, 4> own = inkBox(g.image);
        EXPECT_EQ(own[0], 0);
        EXPECT_EQ(own[1], 0);

        std::string utf8 = ch == U'Å' ? "\xC3\x85" : std::string(1, char(ch));
        std::array<int, 4> rendered = inkBox(f.render(utf8));
        // A bearing of -2 gives penX 2 and ink at column 0; a bearing of 3 gives penX 0 and ink at
        // column 3.
        int penX = std::max(0, -g.metrics.bearingX);  // the renderer shifts a negative bearing in
        EXPECT_EQ(rendered[0], penX + g.metrics.bearingX) << char(ch);
        // Row 0 is the top of the line and bearingY counts up from the baseline: ascent 30 and
        // bearingY 23 put the first ink on row 7.
        EXPECT_EQ(rendered[1], f.ascent() - g.metrics.bearingY) << char(ch);
        EXPECT_EQ(rendered[3] - rendered[1] + 1, g.metrics.height) << char(ch);
    }
    GlyphBitmap space = f.glyph(U' ');
    EXPECT_GT(space.metrics.advance, 0);
    EXPECT_EQ(space.image.width * space.image.height, 0);
    EXPECT_LT(f.glyph(U'g').metrics.bearingY - f.glyph(U'g').metrics.height, 0);  // descender
}

}  // namespace
}  // namespace engine
