/*
 * Paints two advert pictures in code, layer by layer, with later shapes covering earlier ones. The
 * two public functions each own a cache, so the first call paints the image and later calls return
 * a reference to the same one.
 */
#include "game/content/art/AdArt.h"

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Icons.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

Image poster() {
    const float w = AD_POSTER_WIDTH, h = AD_POSTER_HEIGHT;
    Image img(AD_POSTER_WIDTH, AD_POSTER_HEIGHT);
    TexturePainter p(img);
    p.verticalGradient({0, 0, AD_POSTER_WIDTH, 150}, hexColor(0x2B1B5E), hexColor(0xF27A3A));
    // The sun reaches down to y 174, so it has to be painted before the ground, which starts at
    // 150 and hides its lower part.
    p.circle(w * 0.68f, 128, 46, hexColor(0xFFD76A));
    // Hills, then the road bending away towards the sun.
    p.verticalGradient({0, 150, AD_POSTER_WIDTH, AD_POSTER_HEIGHT - 150}, hexColor(0x2E7D4F),
                       hexColor(0x164A2E));
    p.polygon({{0, 150}, {90, 118}, {190, 140}, {300, 112}, {420, 138}, {w, 120}, {w, 150}},
              hexColor(0x1F5E3A));
    p.polygon({{w * 0.18f, h}, {w * 0.62f, 152}, {w * 0.70f, 152}, {w * 0.86f, h}},
              hexColor(0x3A3F4A));
    // Five centre-line dashes, each running from t to t + 0.09. y grows with the square of s, so
    // they lengthen towards the viewer, and the width grows with t: the first starts at y 152 and
    // is 2 wide, the last starts near y 219 and is 8.4 wide.
    for (int i = 0; i < 5; ++i) {
        float t = i / 5.0f, u = t + 0.09f;
        auto x = [&](float s) { return w * (0.52f + 0.14f * (1 - s) * (1 - s)) - 20 * s; };
        auto y = [&](float s) { return 152 + (h - 152) * s * s; };
        p.line(x(t), y(t), x(u), y(u), 2 + 8 * t, hexColor(0xF2F2F2));
    }
    p.noise(7, 0.04f, 2);
    return img;
}

Image icon() {
    Image img(ICON_SIZE, ICON_SIZE);
    TexturePainter p(img);
    float m = ICON_SIZE / 2.0f;
    p.roundedRect(2, 2, ICON_SIZE - 4, ICON_SIZE - 4, 12, hexColor(0xF28C28));
    p.circle(m, m, 22, hexColor(0x1E1E24));
    p.circle(m, m, 11, hexColor(0xC9CED6));
    p.circle(m, m, 5, hexColor(0x5A606A));
    return img;
}

}  // namespace

const Image& adPoster() {
    static ArtCache<int, Image> cache;
    return cache.get(0, poster);
}

const Image& adIcon() {
    static ArtCache<int, Image> cache;
    return cache.get(0, icon);
}

}  // namespace bendway::art
