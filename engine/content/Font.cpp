/*
 * Opens each font once per path and pixel size, keeps it in a process-wide cache, and turns text
 * or single glyphs into white images whose alpha is the coverage. get() only picks a path and goes
 * on to open(), which starts SDL_ttf when first needed. The measuring and rendering methods take
 * the one shared lock themselves. That lock is a plain std::mutex, so none of them may call
 * another while holding it.
 */
#include "engine/content/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// SDL_ttf and FreeType share state between fonts: one lock for all calls.
std::mutex& ttfMutex() {
    static std::mutex m;
    return m;
}

// Guarded by ttfMutex(), which open() holds from the lookup through to the insert.
std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& fontCache() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> cache;
    return cache;
}

TTF_Font* ttf(void* h) {
    return static_cast<TTF_Font*>(h);
}

const SDL_Color WHITE{255, 255, 255, 255};

// Blended text surfaces are ARGB8888; keep colour white and carry coverage in alpha.
Image toImage(SDL_Surface* s, int x0, int y0, int w, int h) {
    // The rectangle must lie inside the surface; glyph() clamps to ensure that, render() passes
    // the whole surface.
    Image img(w, h, Color32{255, 255, 255, 0});
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may include row padding, so rows are stepped as bytes before
        // the cast to pixels.
        auto row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     size_t(y0 + y) * s->pitch);
        for (int x = 0; x < w; ++x) img.at(x, y).a = uint8_t(row[x0 + x] >> 24);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return img;
}

}  // namespace

Font& Font::get(FontStyle style, int pixelSize) {
    return open(style == FontStyle::Bold ? DEJAVU_SANS_BOLD : DEJAVU_SANS, pixelSize);
}

Font& Font::open(const std::string& path, int pixelSize) {
    if (pixelSize <= 0)
        throw std::invalid_argument("font size must be positive: " + std::to_string(pixelSize));
    std::lock_guard lock(ttfMutex());
    auto& cache = fontCache();
    auto key = std::make_pair(path, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) return *it->second;
    // Still under the lock, so two threads cannot both start the library. A throw here or below
    // caches nothing, and a later call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
    // Points at 72 dpi are pixels, so the size is the em height in pixels.
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) throw std::runtime_error("cannot open font '" + path + "': " + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The constructor is private, out of reach of std::make_unique.
    auto font = std::unique_ptr<Font>(new Font(f, path, pixelSize));
    Font& ref = *font;
    cache.emplace(key, std::move(font));
    return ref;
}

Font::Font(void* h, std::string p, int px) : handle(h), filePath(std::move(p)), size(px) {}

Font::~Font() {
    // Cached fonts die during static destruction, when SDL_ttf may already be shut down; the
    // handle is then left alone.
    if (handle && TTF_WasInit()) TTF_CloseFont(ttf(handle));
}

int Font::lineHeight() const {
    std::lock_guard lock(ttfMutex());
    return TTF_FontHeight(ttf(handle));
}

int Font::ascent() const {
    std::lock_guard lock(ttfMutex());
    return TTF_FontAscent(ttf(handle));
}

int Font::descent() const {
    std::lock_guard lock(ttfMutex());
    return TTF_FontDescent(ttf(handle));
}

TextMetrics Font::measure(const std::string& utf8) const {
    std::lock_guard lock(ttfMutex());
    TextMetrics m;
    int w = 0, h = 0;
    // Empty or unmeasurable text keeps width 0, while the vertical metrics below are filled in
    // regardless.
    if (!utf8.empty() && TTF_SizeUTF8(ttf(handle), utf8.c_str(), &w, &h) == 0) m.width = w;
    m.height = TTF_FontHeight(ttf(handle));
    m.ascent = TTF_FontAscent(ttf(handle));
    m.descent = TTF_FontDescent(ttf(handle));
    return m;
}

Image Font::render(const std::string& utf8) const {
    std::lock_guard lock(ttfMutex());
    int lineH = TTF_FontHeight(ttf(handle));
    if (utf8.empty()) return Image(0, lineH);
    SDL_Surface* s = TTF_RenderUTF8_Blended(ttf(handle), utf8.c_str(), WHITE);
    if (!s) return Image(0, lineH);  // zero-width text, e.g. only unknown glyphs
    Image img = toImage(s, 0, 0, s->w, s->h);
    SDL_FreeSurface(s);
    return img;
}

bool Font::hasGlyph(char32_t codepoint) const {
    std::lock_guard lock(ttfMutex());
    return TTF_GlyphIsProvided32(ttf(handle), codepoint) != 0;
}

GlyphMetrics Font::glyphMetrics(char32_t codepoint) const {
    std::lock_guard lock(ttfMutex());
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(ttf(handle), codepoint, &minX, &maxX, &minY, &maxY, &advance);
    // With x from 1 to 9 and y from -3 to 10, the bearings are 1 and 10 and the ink box is 8 x 13.
    return {advance, minX, maxY, maxX - minX, maxY - minY};
}

GlyphBitmap Font::glyph(char32_t codepoint) const {
    GlyphBitmap g;
    // Must come before the lock, because glyphMetrics() takes the same mutex.
    g.metrics = glyphMetrics(codepoint);
    std::lock_guard lock(ttfMutex());
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf(handle), codepoint, WHITE);
    if (!s) return g;
    // The glyph's surface puts the pen at x = max(0, -bearing) and the
    // baseline at row ascent; crop it to the ink box.
    int penX = std::max(0, -g.metrics.bearingX);
    // A bearing of -2 puts the pen at 2 and the crop at column 0; a bearing of 3 keeps the pen at
    // 0 and crops from column 3.
    int x0 = std::clamp(penX + g.metrics.bearingX, 0, s->w);
    int y0 = std::clamp(TTF_FontAscent(ttf(handle)) - g.metrics.bearingY, 0, s->h);
    int w = std::clamp(g.metrics.width, 0, s->w - x0);
    int h = std::clamp(g.metrics.height, 0, s->h - y0);
    g.image = toImage(s, x0, y0, w, h);
    SDL_FreeSurface(s);
    return g;
}

int Font::kerning(char32_t left, char32_t right) const {
    std::lock_guard lock(ttfMutex());
    return TTF_GetFontKerningSizeGlyphs32(ttf(handle), left, right);
}

}  // namespace engine
