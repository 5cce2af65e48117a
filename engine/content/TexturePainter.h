// Paints into an Image in pixel coordinates (x right, y down, row 0 at the
// top): backgrounds, patterns, shapes with anti-aliased edges, noise and
// text. Everything blends over what is there, except fill and gradients,
// which replace it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Font.h"
#include "engine/content/Image.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Baseline, Bottom };

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct TextStyle {
    int size = 16;  // pixels per em
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    FontStyle font = FontStyle::Bold;
};

class TexturePainter {
  public:
    explicit TexturePainter(Image& target) : img(target) {}

    Image& image() { return img; }

    TexturePainter& fill(Color c);
    // Top row is exactly `top`, bottom row exactly `bottom`; a rect limits it.
    TexturePainter& verticalGradient(Color top, Color bottom);
    TexturePainter& verticalGradient(PixelRect area, Color top, Color bottom);
    TexturePainter& horizontalGradient(Color left, Color right);
    TexturePainter& horizontalGradient(PixelRect area, Color left, Color right);
    // Bands `width` pixels wide alternating a/b, turned by angleDeg (0 = vertical bands).
    TexturePainter& stripes(Color a, Color b, float width, float angleDeg = 0);
    TexturePainter& checker(Color a, Color b, int cell);

    TexturePainter& rect(float x, float y, float w, float h, Color c);
    TexturePainter& roundedRect(float x, float y, float w, float h, float radius, Color c);
    TexturePainter& circle(float cx, float cy, float radius, Color c);
    TexturePainter& ellipse(float cx, float cy, float rx, float ry, Color c);
    TexturePainter& line(float x0, float y0, float x1, float y1, float thickness, Color c);
    // Any simple or self-crossing outline, even-odd filled.
    TexturePainter& polygon(const std::vector<Vec2>& points, Color c);

    // Brightens or darkens each pixel by up to `amount` (0..1) with value noise
    // of the given cell size in pixels (1 = per-pixel grain). Same seed, same picture.
    TexturePainter& noise(uint32_t seed, float amount, float cell = 1, bool colored = false);

    // Draws text anchored at (x, y) by the style's alignment; returns the box
    // the text occupies (its measured width by the line height).
    PixelRect text(const std::string& utf8, float x, float y, const TextStyle& style);

    // Src-over blend of one pixel; coverage scales the colour's alpha.
    void blend(int x, int y, Color c, float coverage = 1);

  private:
    Image& img;
};

}  // namespace engine
