// Glyphs of one font at one pixel size packed into a texture on demand;
// interface text and 3D labels both draw from it.
#pragma once

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Font.h"
#include "engine/render/Texture.h"

namespace engine {

// Code points of UTF-8 text; bad bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

class GlyphAtlas {
  public:
    struct Glyph {
        GlyphMetrics metrics;
        int x = 0, y = 0;  // ink rectangle in the atlas, y down
        bool hasInk = false;
    };
    // One glyph placed relative to the pen, in pixels with y up.
    struct Quad {
        Vec2 min, max;      // bottom-left and top-right corners
        Vec2 uvMin, uvMax;  // texture coordinates of those corners (v down the image)
    };

    // Shared atlases, one per style and size, kept for the program's life.
    static GlyphAtlas& get(FontStyle style, int pixelSize);

    Font& font() const { return *font_; }
    const TexturePtr& texture() const { return texture_; }
    const Glyph& glyph(char32_t codepoint);

    // Appends the quads of one line starting at the pen on the baseline and
    // returns the pen's x after the last glyph.
    float layoutLine(std::u32string_view line, float penX, float baselineY, std::vector<Quad>& out);
    float lineWidth(std::u32string_view line);

  private:
    explicit GlyphAtlas(Font& font);
    // The glyph's metrics, its ink (cropped) into `ink`.
    Glyph rasterise(char32_t codepoint, CoverageImage& ink) const;
    void place(Glyph& g, const CoverageImage& ink);
    void grow();

    Font* font_;
    TexturePtr texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, CoverageImage> waiting_;  // rasterised, not yet in the atlas
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace engine
