/*
 * Turns text into textured quads, drawing each glyph into a shared texture the first time it is
 * asked for. decodeUtf8() makes the code points; layoutLine() and lineWidth() walk them and call
 * glyph(), which rasterises on a miss and hands the ink to place(). That fills the texture in rows
 * and calls grow() when they run out of height. Glyph positions are kept in pixels, so they
 * survive growth, while texture coordinates depend on the current size.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte,
        // and decoding resumes at the next.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
        // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

static constexpr int START_SIZE = 256;
static constexpr int MAX_SIZE = 4096;

GlyphAtlas& GlyphAtlas::get(FontStyle style, int pixelSize) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::unique_ptr<GlyphAtlas>> atlases;
    std::lock_guard guard(lock);
    // The map holds pointers, so a returned atlas keeps its address as others are added.
    auto& slot = atlases[{int(style), pixelSize}];
    if (!slot) slot.reset(new GlyphAtlas(Font::get(style, pixelSize)));
    return *slot;
}

GlyphAtlas::GlyphAtlas(Font& font)
    : font_(&font),
      texture_(std::make_shared<Texture>(CoverageImage(START_SIZE, START_SIZE),
                                         TextureOptions{.keepPixels = true})) {}

GlyphAtlas::Glyph GlyphAtlas::rasterise(char32_t cp, CoverageImage& ink) const {
    // A character the font lacks is drawn as a question mark, but glyph() still stores it under
    // its own code point.
    GlyphBitmap bitmap = font_->glyph(font_->hasGlyph(cp) ? cp : U'?');
    ink = CoverageImage(bitmap.image.width, bitmap.image.height);
    for (size_t i = 0; i < ink.values.size(); ++i) ink.values[i] = bitmap.image.pixels[i].a;
    Glyph g;
    g.metrics = bitmap.metrics;
    return g;
}

// Doubles the side up to MAX_SIZE and copies the old rows to the same coordinates, so every stored
// x and y stays right.
void GlyphAtlas::grow() {
    const CoverageImage& old = texture_->coverage();
    int size = std::min(old.width * 2, MAX_SIZE);
    CoverageImage bigger(size, size);
    for (int y = 0; y < old.height; ++y) std::copy_n(&old.at(0, y), old.width, &bigger.at(0, y));
    texture_->setCoverage(std::move(bigger));
}

// Packs ink left to right on shelves as tall as their tallest glyph, with a pixel left free
// between neighbours. At size 256 with shelfX_ 250, ink 10 wide needs 261, so it starts a new
// shelf at x = 1.
void GlyphAtlas::place(Glyph& g, const CoverageImage& ink) {
    for (;;) {
        int size = texture_->width();
        if (shelfX_ + ink.width + 1 > size) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + ink.height + 1 <= size) break;
        if (size >= MAX_SIZE) return;  // full: the glyph draws as a blank
        // Only height leads here; the loop then tests the same ink against the larger size.
        grow();
    }
    g.x = shelfX_;
    g.y = shelfY_;
    g.hasInk = true;
    CoverageImage& px = texture_->coveragePixels();
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) px.at(g.x + x, g.y + y) = ink.at(x, y);
    texture_->touch();
    shelfX_ += ink.width + 1;
    shelfHeight_ = std::max(shelfHeight_, ink.height);
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end() && cp >= U'0' && cp <= U'9') {
        // A figure goes on to show every digit, often while a race runs (times,
        // ranks, speeds): the others wait rasterised, to enter the atlas where
        // the order of drawing puts them without allocating in that step.
        for (char32_t d = U'0'; d <= U'9'; ++d) {
            CoverageImage ink;
            // All ten digits are stored together, so finding one means none is missing and this
            // loop runs once per atlas.
            glyphs_[d] = rasterise(d, ink);
            if (!ink.values.empty()) waiting_.emplace(d, std::move(ink));
        }
        it = glyphs_.find(cp);
    }
    if (it != glyphs_.end()) {
        // A digit's first request moves its ink into the texture; hasInk stays false until then.
        if (auto w = waiting_.find(cp); w != waiting_.end()) {
            place(it->second, w->second);
            waiting_.erase(w);
        }
        return it->second;
    }
    CoverageImage ink;
    Glyph g = rasterise(cp, ink);
    if (!ink.values.empty()) place(g, ink);
    // References into an unordered_map survive later insertions, so callers may hold the result
    // while other glyphs are added.
    return glyphs_.emplace(cp, g).first->second;
}

float GlyphAtlas::layoutLine(std::u32string_view line, float penX, float baselineY,
                             std::vector<Quad>& out) {
    char32_t prev = 0;
    for (char32_t cp : line) {
        if (prev) penX += float(font_->kerning(prev, cp));
        const Glyph& g = glyph(cp);
        if (g.hasInk) {
            // Read after glyph(), which may have grown the texture.
            float size = float(texture_->width());
            Quad q;
            q.min = {penX + float(g.metrics.bearingX),
                     baselineY + float(g.metrics.bearingY - g.metrics.height)};
            q.max = {q.min.x + float(g.metrics.width), baselineY + float(g.metrics.bearingY)};
            // The quad's y runs up and the atlas's y down, so the bottom corner takes the larger
            // v.
            q.uvMin = {float(g.x) / size, float(g.y + g.metrics.height) / size};
            q.uvMax = {float(g.x + g.metrics.width) / size, float(g.y) / size};
            out.push_back(q);
        }
        penX += float(g.metrics.advance);
        prev = cp;
    }
    return penX;
}

// Must advance the pen exactly as layoutLine() does, or measured and drawn text would disagree. It
// also fills the atlas.
float GlyphAtlas::lineWidth(std::u32string_view line) {
    float pen = 0;
    char32_t prev = 0;
    for (char32_t cp : line) {
        if (prev) pen += float(font_->kerning(prev, cp));
        pen += float(glyph(cp).metrics.advance);
        prev = cp;
    }
    return pen;
}

}  // namespace engine
