/*
 * Paints the menus' button faces, backdrop, title ribbon, speech bubble and unlock announcement,
 * and returns them from one cache by fixed key. The two button faces share face(), and the
 * lettering shares centred(), so a change to either helper alters several pictures. The rest are
 * drawn inside the builder given to the cache.
 */
#include "game/content/art/MenuArt.h"

#include <cmath>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;
using engine::TextStyle;

namespace {

// Keys 0 to 5 are all taken, though not in the order of the functions below; a new picture starts
// at 6.
ArtCache<int, Image> cache;

// Layers shadow, rim, face and gloss. radius must be above 8, because the gloss uses radius - 8
// for its corners. For a height of 128 the rim ends at y = 123 and the shadow at 126, so 3 pixels
// of shadow show.
Image face(int w, int h, float radius) {
    Image img(w, h);
    TexturePainter p(img);
    float fw = float(w), fh = float(h);
    p.roundedRect(2, 5, fw - 4, fh - 7, radius, {0, 0, 0, 0.35f});
    p.roundedRect(2, 2, fw - 4, fh - 7, radius, hexColor(0xAEB8C4));
    p.roundedRect(6, 6, fw - 12, fh - 15, radius - 4, hexColor(0xF4F7FA));
    p.roundedRect(12, 9, fw - 24, (fh - 15) * 0.4f, radius - 8, {1, 1, 1, 0.45f});
    return img;
}

// With this style the x and y given to text() are the middle of the words, not a corner.
TextStyle centred(int size, Color color) {
    return {.size = size, .color = color, .align = engine::TextAlign::Centre,
            .vAlign = engine::TextVAlign::Middle};
}

}  // namespace

const Image& menuCard() {
    return cache.get(0, [] { return face(CARD_WIDTH, CARD_HEIGHT, 22); });
}

const Image& menuPill() {
    return cache.get(1, [] { return face(PILL_WIDTH, PILL_HEIGHT, 26); });
}

const Image& menuBackdrop() {
    return cache.get(5, [] {
        // The colour changes just from top to bottom, so a narrow image loses nothing when
        // stretched sideways.
        Image img(64, 256);
        TexturePainter p(img);
        p.verticalGradient(hexColor(0x1C3C74), hexColor(0x050A18));
        return img;
    });
}

const Image& titleBanner() {
    return cache.get(2, [] {
        Image img(512, 128);
        TexturePainter p(img);
        // The notched ribbon ends go first; the plate, from x = 40 to 472, then covers their inner
        // edges.
        p.polygon({{0, 24}, {40, 64}, {0, 104}, {70, 104}, {70, 24}}, hexColor(0xB0301C));
        p.polygon({{512, 24}, {472, 64}, {512, 104}, {442, 104}, {442, 24}}, hexColor(0xB0301C));
        p.roundedRect(44, 10, 424, 100, 18, {0, 0, 0, 0.35f});
        p.roundedRect(40, 4, 432, 100, 18, hexColor(0xFFC93A));
        p.roundedRect(48, 12, 416, 84, 12, hexColor(0xE8442A));
        p.roundedRect(52, 14, 408, 30, 10, {1, 1, 1, 0.18f});
        p.text("BENDWAY", 259, 58, centred(70, {0, 0, 0, 0.45f}));
        p.text("BENDWAY", 256, 54, centred(70, hexColor(0xFFF4D0)));
        return img;
    });
}

const Image& speechBubble() {
    return cache.get(3, [] {
        Image img(256, 128);
        TexturePainter p(img);
        p.roundedRect(4, 6, 248, 98, 20, {0, 0, 0, 0.3f});
        p.polygon({{110, 98}, {128, 126}, {146, 98}}, hexColor(0xFFC93A));
        p.roundedRect(2, 2, 252, 98, 20, hexColor(0xFFC93A));
        p.roundedRect(7, 7, 242, 88, 16, hexColor(0x10203A));
        // Must follow the dark panel: it starts at y = 94, inside the panel, and covers the yellow
        // rim below it, so the bubble opens into its tail.
        p.polygon({{116, 94}, {128, 114}, {140, 94}}, hexColor(0x10203A));
        return img;
    });
}

const Image& unlockPicture() {
    return cache.get(4, [] {
        Image img(512, 320);
        TexturePainter p(img);
        p.roundedRect(0, 0, 512, 320, 28, hexColor(0xFFC93A));
        p.roundedRect(8, 8, 496, 304, 22, hexColor(0x0E1A33));
        // Rays from behind the heading, short of the frame.
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays 22.5 degrees apart end on an ellipse. The top one reaches y = 15, and
            // half its width of 12 takes it to 9, just inside the frame's edge at 8.
            float a = 3.14159265f * 2 * float(i) / 16;
            p.line(256, 110, 256 + 190 * std::cos(a), 110 + 95 * std::sin(a), 12,
                   {1, 0.8f, 0.2f, 0.1f});
        }
        p.circle(256, 110, 70, {1, 0.85f, 0.3f, 0.2f});
        p.text("NEW MODES", 256, 70, centred(52, hexColor(0xFFD54A)));
        p.text("UNLOCKED!", 256, 128, centred(52, hexColor(0xFFD54A)));
        p.text("Police Chase", 256, 190, centred(28, {1, 1, 1, 1}));
        p.text("Smash and Crash", 256, 224, centred(28, {1, 1, 1, 1}));
        p.text("Shooting", 256, 258, centred(28, {1, 1, 1, 1}));
        return img;
    });
}

}  // namespace bendway::art
