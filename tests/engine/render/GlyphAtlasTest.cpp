#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GlyphAtlas.h"

using namespace engine;

namespace {

// Glyphs enter the atlas in the order text first draws them (digits made
// ahead included), each as the font's coverage, one byte a texel.
TEST(GlyphAtlas, GlyphsEnterInDrawingOrderWithTheFontsCoverage) {
    GlyphAtlas& atlas = GlyphAtlas::get(FontStyle::Bold, 23);  // a size no other test uses
    std::vector<GlyphAtlas::Quad> quads;
    atlas.layoutLine(U"7a\u00e9", 0, 0, quads);
    ASSERT_EQ(quads.size(), 3u);
    int x = 1;  // shelves start a texel in, a texel between glyphs
    for (char32_t cp : {U'7', U'a', U'\u00e9'}) {
        const GlyphAtlas::Glyph& g = atlas.glyph(cp);
        ASSERT_TRUE(g.hasInk);
        EXPECT_EQ(g.x, x) << char(cp);
        EXPECT_EQ(g.y, 1) << char(cp);
        Image ink = atlas.font().glyph(cp).image;
        const CoverageImage& texels = atlas.texture()->coverage();
        int wrong = 0;
        for (int y = 0; y < ink.height; ++y)
            for (int i = 0; i < ink.width; ++i)
                wrong += texels.at(g.x + i, g.y + y) != ink.at(i, y).a;
        EXPECT_EQ(wrong, 0) << char(cp);
        x += ink.width + 1;
    }
    EXPECT_EQ(atlas.lineWidth(U"8"), float(atlas.font().glyphMetrics(U'8').advance))
        << "a digit not yet drawn still measures";
}

}  // namespace
