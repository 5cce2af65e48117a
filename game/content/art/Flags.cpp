/*
 * Paints small driver flags from simple shapes and supplies each one's country name and main
 * colours. The three public functions wrap the index in the same way, and the painting switch, the
 * name table and the colour table share one order, so a flag added or moved in one must be added
 * or moved in the others. Only the images are cached; names and colours come from constant tables.
 */
#include "game/content/art/Flags.h"

#include <cmath>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

constexpr float W = FLAG_WIDTH, H = FLAG_HEIGHT;

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 15. 16 gives 0.
int wrap(int i) {
    return ((i % FLAG_COUNT) + FLAG_COUNT) % FLAG_COUNT;
}

void verticalBands(TexturePainter& p, Color a, Color b, Color c) {
    // The last band is one pixel wider than a third and runs past the right edge (42.67 + 22.33 =
    // 65), so rounding cannot leave an uncovered column there.
    p.rect(0, 0, W / 3, H, a).rect(W / 3, 0, W / 3, H, b).rect(2 * W / 3, 0, W / 3 + 1, H, c);
}

void horizontalBands(TexturePainter& p, Color a, Color b, Color c) {
    // The same margin at the bottom: the last band ends at 41 on a flag 40 high.
    p.rect(0, 0, W, H / 3, a).rect(0, H / 3, W, H / 3, b).rect(0, 2 * H / 3, W, H / 3 + 1, c);
}

const Color WHITE = hexColor(0xFFFFFF), RED = hexColor(0xD52B1E);

// Expects an index already wrapped; a number without a case would give a plain white flag.
Image paintFlag(int index) {
    Image img(FLAG_WIDTH, FLAG_HEIGHT);
    TexturePainter p(img);
    // Several flags rely on this white ground and paint only their coloured parts: Japan, Poland,
    // South Korea and Canada.
    p.fill(WHITE);
    switch (index) {
        case 0:  // France
            verticalBands(p, hexColor(0x0055A4), WHITE, hexColor(0xEF4135));
            break;
        case 1:  // Germany
            horizontalBands(p, hexColor(0x111111), hexColor(0xDD0000), hexColor(0xFFCE00));
            break;
        case 2:  // Italy
            verticalBands(p, hexColor(0x009246), WHITE, hexColor(0xCE2B37));
            break;
        case 3:  // Japan
            p.circle(W / 2, H / 2, H * 0.3f, hexColor(0xBC002D));
            break;
        case 4:  // Brazil
            p.fill(hexColor(0x009C3B));
            // The diamond keeps 4 pixels from the top and bottom and 5 from the sides, so the
            // green ground shows all round.
            p.polygon({{W / 2, 4}, {W - 5, H / 2}, {W / 2, H - 4}, {5, H / 2}}, hexColor(0xFFDF00));
            p.circle(W / 2, H / 2, 8.5f, hexColor(0x002776));
            p.line(W / 2 - 8, H / 2 - 1.5f, W / 2 + 8, H / 2 + 1.5f, 1.5f, WHITE);
            break;
        case 5:  // Spain
            p.fill(hexColor(0xAA151B));
            p.rect(0, H / 4, W, H / 2, hexColor(0xF1BF00));
            p.roundedRect(14, 15, 7, 10, 2, hexColor(0xAA151B));
            break;
        case 6:  // India
            horizontalBands(p, hexColor(0xFF9933), WHITE, hexColor(0x138808));
            // A blue disc with a smaller white one on it leaves a rim 1.3 pixels wide; the hub
            // follows.
            p.circle(W / 2, H / 2, 5.5f, hexColor(0x000080));
            p.circle(W / 2, H / 2, 4.2f, WHITE);
            p.circle(W / 2, H / 2, 1.2f, hexColor(0x000080));
            // Twelve spokes, 30 degrees apart. Their length of 4.3 goes just beyond the white
            // disc's 4.2, so they meet the rim.
            for (int k = 0; k < 12; ++k) {
                float a = k * 3.14159265f / 6;
                p.line(W / 2, H / 2, W / 2 + 4.3f * std::cos(a), H / 2 + 4.3f * std::sin(a), 0.6f,
                       hexColor(0x000080));
            }
            break;
        case 7:  // Sweden
            p.fill(hexColor(0x006AA7));
            // The upright sits left of the middle, from x 20 to 27, while the crossbar is centred:
            // 16.5 + 3.5 = 20, half the height.
            p.rect(20, 0, 7, H, hexColor(0xFECC00)).rect(0, 16.5f, W, 7, hexColor(0xFECC00));
            break;
        case 8:  // Nigeria
            verticalBands(p, hexColor(0x008751), WHITE, hexColor(0x008751));
            break;
        case 9:  // Mexico
            verticalBands(p, hexColor(0x006847), WHITE, hexColor(0xCE1126));
            p.ellipse(W / 2, H / 2 + 1, 5, 4, hexColor(0x8C5A2B));
            p.ellipse(W / 2, H / 2 + 4.5f, 6, 1.5f, hexColor(0x3E8E41));
            break;
        case 10:  // Poland
            p.rect(0, H / 2, W, H / 2, hexColor(0xDC143C));
            break;
        case 11:  // Ireland
            verticalBands(p, hexColor(0x169B62), WHITE, hexColor(0xFF883E));
            break;
        case 12:  // Netherlands
            horizontalBands(p, hexColor(0xAE1C28), WHITE, hexColor(0x21468B));
            break;
        case 13: {  // Argentina
            horizontalBands(p, hexColor(0x74ACDF), WHITE, hexColor(0x74ACDF));
            Color sun = hexColor(0xF6B40E);
            // Sixteen rays, 22.5 degrees apart, start at the centre. The disc painted after them
            // covers the inner 3.5 pixels, so 2.5 of each ray stays visible.
            for (int k = 0; k < 16; ++k) {
                float a = k * 3.14159265f / 8;
                p.line(W / 2, H / 2, W / 2 + 6 * std::cos(a), H / 2 + 6 * std::sin(a), 1, sun);
            }
            p.circle(W / 2, H / 2, 3.5f, sun);
            break;
        }
        case 14: {  // South Korea
            float cx = W / 2, cy = H / 2, r = 9;
            Color red = hexColor(0xCD2E3A), blue = hexColor(0x0047A0), black = hexColor(0x111111);
            p.circle(cx, cy, r, blue);
            // Upper half red, then the two small lobes make the swirl.
            std::vector<Vec2> upper;
            // Angles from PI to 2 PI have a negative sine, and y points down, so these points
            // trace the upper half. The polygon closes along the diameter.
            for (int k = 0; k <= 24; ++k) {
                float a = 3.14159265f + 3.14159265f * k / 24;
                upper.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            p.polygon(upper, red);
            // Each lobe has half the radius and is centred halfway out. The red one extends into
            // the blue lower half on the left, the blue one into the red upper half on the right,
            // so both must follow the half disc.
            p.circle(cx - r / 2, cy, r / 2, red);
            p.circle(cx + r / 2, cy, r / 2, blue);
            // One group of three bars per corner: an odd s is on the right, s below 2 is at the
            // top.
            for (int s = 0; s < 4; ++s) {
                float bx = s % 2 ? W - 12 : 12, by = s < 2 ? 9 : H - 9;
                // The top right and bottom left groups slant the opposite way from the other two,
                // which makes the layout symmetric about the centre.
                bool flip = (s == 1 || s == 2);
                for (int bar = 0; bar < 3; ++bar) {
                    // Offsets of -2.6, 0 and 2.6 along n, the perpendicular of d, place the bars
                    // side by side. d is almost a unit vector, so 4 steps each way make a bar
                    // about 8 pixels long.
                    float o = (bar - 1) * 2.6f;
                    Vec2 d = flip ? Vec2(0.55f, 0.83f) : Vec2(0.55f, -0.83f);
                    Vec2 n{-d.y, d.x};
                    Vec2 c{bx + n.x * o, by + n.y * o};
                    p.line(c.x - d.x * 4, c.y - d.y * 4, c.x + d.x * 4, c.y + d.y * 4, 1.5f, black);
                }
            }
            break;
        }
        case 15: {  // Canada
            Color red = hexColor(0xD80621);
            p.rect(0, 0, W / 4, H, red).rect(3 * W / 4, 0, W / 4 + 1, H, red);
            float cx = W / 2, cy = H / 2;
            // Outline as offsets from the flag's centre, clockwise from the top tip, with the left
            // half mirroring the right. Scaled by 0.9 it spans about y 8.3 to 30.8, clear of the
            // upper and lower edges.
            std::vector<Vec2> leaf = {{0, -13}, {3, -7},  {6, -9}, {5, -2},  {10, -5}, {9, -2},
                                      {12, 0},  {6, 5},   {7, 8},  {1, 7},   {1, 12},  {-1, 12},
                                      {-1, 7},  {-7, 8},  {-6, 5}, {-12, 0}, {-9, -2}, {-10, -5},
                                      {-5, -2}, {-6, -9}, {-3, -7}};
            for (Vec2& v : leaf) v = {cx + v.x * 0.9f, cy + v.y * 0.9f};
            p.polygon(leaf, red);
            break;
        }
    }
    return img;
}

ArtCache<int, Image> cache;

}  // namespace

const Image& flag(int index) {
    // Wrapping before the lookup makes equal flags share one image: -1 and 15 use the same key.
    int i = wrap(index);
    return cache.get(i, [&] { return paintFlag(i); });
}

const char* flagCountry(int index) {
    static const char* const NAMES[FLAG_COUNT] = {
        "France",      "Germany",   "Italy",       "Japan",  "Brazil", "Spain",
        "India",       "Sweden",    "Nigeria",     "Mexico", "Poland", "Ireland",
        "Netherlands", "Argentina", "South Korea", "Canada"};
    return NAMES[wrap(index)];
}

FlagColors flagColors(int index) {
    // Not an exact copy of the painted colours. Every row needs three entries, so flags with fewer
    // colours are filled up, such as Poland with 0x333333, and Germany's dark tone is 0x222222
    // here but 0x111111 on the flag.
    static const uint32_t COLORS[FLAG_COUNT][3] = {
        {0x0055A4, 0xFFFFFF, 0xEF4135}, {0x222222, 0xDD0000, 0xFFCE00},
        {0x009246, 0xFFFFFF, 0xCE2B37}, {0xFFFFFF, 0xBC002D, 0x222222},
        {0x009C3B, 0xFFDF00, 0x002776}, {0xAA151B, 0xF1BF00, 0xFFFFFF},
        {0xFF9933, 0x138808, 0x000080}, {0x006AA7, 0xFECC00, 0xFFFFFF},
        {0x008751, 0xFFFFFF, 0x111111}, {0x006847, 0xCE1126, 0xFFFFFF},
        {0xDC143C, 0xFFFFFF, 0x333333}, {0x169B62, 0xFF883E, 0xFFFFFF},
        {0x21468B, 0xAE1C28, 0xFFFFFF}, {0x74ACDF, 0xFFFFFF, 0xF6B40E},
        {0xFFFFFF, 0xCD2E3A, 0x0047A0}, {0xD80621, 0xFFFFFF, 0x222222}};
    const uint32_t* c = COLORS[wrap(index)];
    return {hexColor(c[0]), hexColor(c[1]), hexColor(c[2])};
}

}  // namespace bendway::art
