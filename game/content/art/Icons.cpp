/*
 * Paints the interface icons, rank badges and round button in code and keeps them in one cache
 * shared by all the accessors. An accessor passes a key and a builder: keys 0 to 6 double as the
 * case numbers of icon(), 7 is the round button and 101 to 103 are the badges. Shapes are layered
 * back to front, so the order of the paint calls decides what shows.
 */
#include "game/content/art/Icons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

// Ten corners, 36 degrees apart, alternating between the outer and inner radius. The start at
// minus a quarter turn points the first tip up, because y grows downwards in the image.
std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -1.5707963f + 3.14159265f * i / 5;
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// rank must be 1 to 3, since it indexes METAL directly; rankBadge() clamps it first. In each METAL
// row the first colour is the face and the second the rim.
Image badge(int rank) {
    static const uint32_t METAL[3][2] = {
        {0xFFD54A, 0xC8901A}, {0xE8ECF0, 0x9AA3AD}, {0xE59A5C, 0x9A5A2A}};
    const uint32_t* c = METAL[rank - 1];
    Image img(BADGE_SIZE, BADGE_SIZE);
    TexturePainter p(img);
    float m = BADGE_SIZE / 2.0f;
    // Ribbon tails behind the medal.
    p.polygon({{m - 30, 70}, {m - 6, 70}, {m - 14, 124}, {m - 24, 112}, {m - 38, 118}},
              hexColor(0x2D6CDF));
    p.polygon({{m + 6, 70}, {m + 30, 70}, {m + 38, 118}, {m + 24, 112}, {m + 14, 124}},
              hexColor(0xD83A2E));
    // Painted after the ribbons to cover their upper ends: the disc reaches down to y = 100, and
    // the tails show from there to 124.
    p.circle(m, 54, 46, hexColor(c[1]));
    p.circle(m, 54, 40, hexColor(c[0]));
    p.circle(m, 54, 33, shade(hexColor(c[0]), 0.92f));
    p.polygon(starPoints(m, 54, 30, 13), {1, 1, 1, 0.18f});
    engine::TextStyle style{.size = 38,
                            .color = shade(hexColor(c[1]), 0.6f),
                            .align = engine::TextAlign::Centre,
                            .vAlign = engine::TextVAlign::Middle};
    p.text(std::to_string(rank), m, 55, style);
    return img;
}

// which is both the case here and the cache key in the accessors, so the two must stay matched. A
// number without a case returns the image unpainted.
Image icon(int which) {
    const float S = ICON_SIZE, m = S / 2;
    Image img(ICON_SIZE, ICON_SIZE);
    TexturePainter p(img);
    switch (which) {
        case 0:  // filled star
            // A darker, larger star set lower forms the edge; the gold and the pale highlight go
            // on top, each smaller and higher than the last.
            p.polygon(starPoints(m, m + 2, 30, 13), hexColor(0xB07A10));
            p.polygon(starPoints(m, m + 1, 27, 11.5f), hexColor(0xFFD23A));
            p.polygon(starPoints(m, m - 1, 14, 6), {1, 1, 1, 0.3f});
            break;
        case 1:  // empty star: a grey star with a light inner
            p.polygon(starPoints(m, m + 2, 30, 13), hexColor(0x5A5F66));
            p.polygon(starPoints(m, m + 1, 25, 10.5f), hexColor(0x9AA1A9));
            break;
        case 2:  // coin
            p.circle(m, m, 28, hexColor(0xC8901A));
            p.circle(m, m, 23, hexColor(0xFFD54A));
            p.rect(m - 4, m - 13, 8, 26, hexColor(0xE0A21A));
            p.ellipse(m - 9, m - 9, 6, 4, {1, 1, 1, 0.45f});
            break;
        case 3:  // fuel can
            p.roundedRect(12, 14, 40, 44, 6, hexColor(0xB01E17));
            p.roundedRect(14, 16, 36, 40, 5, hexColor(0xE8281F));
            p.polygon({{16, 14}, {30, 14}, {24, 6}, {14, 6}}, hexColor(0x2B2B2B));
            p.rect(40, 4, 6, 12, hexColor(0xFFD54A));
            p.line(20, 24, 44, 48, 5, {1, 1, 1, 1});
            p.line(44, 24, 20, 48, 5, {1, 1, 1, 1});
            break;
        case 4:  // nitro bottle with a flame
            // The flame goes first so that the bottle, which ends at y = 52, covers its flat top
            // at y = 50.
            p.polygon({{22, 50}, {32, 63}, {42, 50}}, hexColor(0xFF8A1E));
            p.polygon({{27, 50}, {32, 58}, {37, 50}}, hexColor(0xFFE14D));
            p.roundedRect(20, 14, 24, 38, 8, hexColor(0x1450C0));
            p.roundedRect(22, 16, 20, 34, 7, hexColor(0x1E7BFF));
            p.rect(20, 28, 24, 6, {1, 1, 1, 1});
            p.rect(28, 4, 8, 10, hexColor(0xC9D1DA));
            p.rect(25, 2, 14, 4, hexColor(0xFF4A2E));
            break;
        case 5:  // lock
            p.circle(m, 24, 14, hexColor(0x9AA1A9));
            for (int y = 0; y < ICON_SIZE; ++y)  // hollow the shackle
                for (int x = 0; x < ICON_SIZE; ++x)
                    if ((x - m) * (x - m) + (y - 24) * (y - 24) < 64) img.at(x, y) = {0, 0, 0, 0};
            p.roundedRect(12, 28, 40, 30, 6, hexColor(0xE0A21A));
            p.roundedRect(14, 30, 36, 26, 5, hexColor(0xFFC83A));
            p.circle(m, 40, 4.5f, hexColor(0x5A3A0A));
            p.rect(m - 2, 40, 4, 9, hexColor(0x5A3A0A));
            break;
        case 6:  // pause
            p.roundedRect(16, 12, 11, 40, 3, {1, 1, 1, 1});
            p.roundedRect(37, 12, 11, 40, 3, {1, 1, 1, 1});
            break;
    }
    return img;
}

// One key space for the whole set; a new picture needs a number not used below.
ArtCache<int, Image> cache;

}  // namespace

const Image& rankBadge(int rank) {
    int r = std::clamp(rank, 1, 3);
    // The offset of 100 keeps badges apart from icons: without it rank 1 would share key 1 with
    // the empty star. Clamping first makes rank 9 reuse the bronze entry.
    return cache.get(100 + r, [&] { return badge(r); });
}

const Image& starIcon(bool filled) {
    return cache.get(filled ? 0 : 1, [&] { return icon(filled ? 0 : 1); });
}

const Image& coinIcon() {
    return cache.get(2, [] { return icon(2); });
}

const Image& fuelIcon() {
    return cache.get(3, [] { return icon(3); });
}

const Image& nitroIcon() {
    return cache.get(4, [] { return icon(4); });
}

const Image& lockIcon() {
    return cache.get(5, [] { return icon(5); });
}

const Image& pauseIcon() {
    return cache.get(6, [] { return icon(6); });
}

const Image& roundButton() {
    // Key 7 follows the last icon() case, so a new case there must not take it.
    return cache.get(7, [] {
        Image img(BADGE_SIZE, BADGE_SIZE);
        TexturePainter p(img);
        float m = BADGE_SIZE / 2.0f;
        // The shadow sits 3 pixels low and ends at y = 127, just inside the 128-pixel image; a
        // larger radius or offset would be cut off.
        p.circle(m, m + 3, 60, {0, 0, 0, 0.3f});
        p.circle(m, m, 60, hexColor(0xB8C2CC));
        p.circle(m, m, 54, hexColor(0xF4F7FA));
        p.ellipse(m, m - 24, 38, 18, {1, 1, 1, 0.5f});
        return img;
    });
}

}  // namespace bendway::art
