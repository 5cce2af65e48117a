// A TrueType font opened at a pixel size: measures text and rasterises
// strings or single glyphs as white images with alpha coverage, the raw
// material for textures, glyph atlases and 3D text.
#pragma once

#include <memory>
#include <string>

#include "engine/content/Image.h"

namespace engine {

enum class FontStyle { Regular, Bold };

struct TextMetrics {
    int width = 0;    // advance width of the whole string, pixels
    int height = 0;   // line height: ascent - descent
    int ascent = 0;   // baseline to top, positive
    int descent = 0;  // baseline to bottom, negative
};

// Glyph metrics relative to the pen on the baseline, y up.
struct GlyphMetrics {
    int advance = 0;
    int bearingX = 0;  // pen to the left edge of the ink
    int bearingY = 0;  // baseline to the top edge of the ink
    int width = 0;     // ink box
    int height = 0;
};

// The ink of one glyph, cropped; its top-left pixel sits at
// (penX + metrics.bearingX, baselineY - metrics.bearingY) in y-down images.
struct GlyphBitmap {
    GlyphMetrics metrics;
    Image image;
};

class Font {
  public:
    static constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEJAVU_SANS_BOLD =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Opened fonts are cached for the life of the program, so the returned
    // reference stays valid. Throws std::runtime_error naming the path when
    // the file is missing or unreadable. Safe to call from several threads.
    static Font& get(FontStyle style, int pixelSize);
    static Font& open(const std::string& path, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return filePath; }
    int pixelSize() const { return size; }
    int lineHeight() const;
    int ascent() const;
    int descent() const;

    TextMetrics measure(const std::string& utf8) const;
    // measure(text).width x lineHeight(), baseline at row ascent().
    Image render(const std::string& utf8) const;

    bool hasGlyph(char32_t codepoint) const;
    GlyphMetrics glyphMetrics(char32_t codepoint) const;
    GlyphBitmap glyph(char32_t codepoint) const;
    // Extra advance between a pair, usually zero or negative.
    int kerning(char32_t left, char32_t right) const;

  private:
    Font(void* handle, std::string path, int pixelSize);

    void* handle;  // TTF_Font, kept opaque so SDL stays out of this header
    std::string filePath;
    int size;
};

}  // namespace engine
