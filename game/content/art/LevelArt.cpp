/*
 * Paints the level map's pictures, one make function for each, and hands them out through a shared
 * cache under keys 0 to 5. The make functions take no arguments, so they are passed to the cache
 * directly as builders. Frames are made by stacking ever smaller filled shapes, which is why the
 * outermost colour is painted first.
 */
#include "game/content/art/LevelArt.h"

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Icons.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

// Private to this source file, so its keys may repeat numbers used by other picture caches but
// must differ from one another.
ArtCache<int, Image> cache;

// A green disc with a white flag: open, waiting for its first podium.
Image makeOpenBadge() {
    Image img(BADGE_SIZE, BADGE_SIZE);
    TexturePainter p(img);
    float m = BADGE_SIZE / 2.0f;
    p.circle(m, m + 3, 50, {0, 0, 0, 0.3f});
    p.circle(m, m, 50, hexColor(0x1E7A34));
    p.circle(m, m, 43, hexColor(0x34C759));
    p.ellipse(m, m - 20, 30, 14, {1, 1, 1, 0.25f});
    // The pole's right edge, m - 12, is where the flag begins, so the two join without a gap.
    p.rect(m - 18, m - 26, 6, 54, {1, 1, 1, 1});
    p.polygon({{m - 12, m - 26}, {m + 26, m - 14}, {m - 12, m}}, {1, 1, 1, 1});
    return img;
}

Image makeLevelCard() {
    Image img(CARD_WIDTH, CARD_HEIGHT);
    TexturePainter p(img);
    // Each layer is inset 4 pixels more with a corner radius 3 smaller, giving two borders that
    // follow the corners.
    p.roundedRect(0, 0, CARD_WIDTH, CARD_HEIGHT, 22, hexColor(0x0B1530));
    p.roundedRect(4, 4, CARD_WIDTH - 8, CARD_HEIGHT - 8, 19, hexColor(0x3A5A9A));
    p.roundedRect(8, 8, CARD_WIDTH - 16, CARD_HEIGHT - 16, 16, hexColor(0x15244A));
    // A road running into the distance behind the level's picture.
    float m = CARD_WIDTH / 2.0f, top = 90, bottom = CARD_HEIGHT - 12;
    p.polygon({{m - 8, top}, {m + 8, top}, {m + 80, bottom}, {m - 80, bottom}},
              hexColor(0x243357));
    for (float y = top + 16; y < bottom - 10; y += 34)
        p.rect(m - 2 - (y - top) * 0.02f, y, 4 + (y - top) * 0.04f, 14, {1, 0.86f, 0.2f, 0.35f});
    p.ellipse(m, 30, 90, 14, {1, 1, 1, 0.06f});
    return img;
}

Image makeVideoIcon() {
    Image img(ICON_SIZE, ICON_SIZE);
    TexturePainter p(img);
    p.roundedRect(6, 14, 52, 36, 8, {1, 1, 1, 1});
    p.polygon({{26, 22}, {42, 32}, {26, 42}}, hexColor(0xD83A2E));
    return img;
}

Image makePill() {
    Image img(200, 72);
    TexturePainter p(img);
    // The shadow runs to y = 72 and the rim stops at 68, so 4 pixels of shadow show below the
    // button.
    p.roundedRect(0, 3, 200, 69, 30, {0, 0, 0, 0.35f});
    p.roundedRect(0, 0, 200, 68, 30, hexColor(0xB8C2CC));
    p.roundedRect(4, 4, 192, 60, 26, {1, 1, 1, 1});
    p.ellipse(100, 18, 80, 10, {1, 1, 1, 0.5f});
    return img;
}

Image makeAlertBox() {
    Image img(ALERT_WIDTH, ALERT_HEIGHT);
    TexturePainter p(img);
    p.roundedRect(0, 0, ALERT_WIDTH, ALERT_HEIGHT, 24, hexColor(0xFFDB33));
    p.roundedRect(5, 5, ALERT_WIDTH - 10, ALERT_HEIGHT - 10, 20, hexColor(0x0A1838));
    p.ellipse(ALERT_WIDTH / 2.0f, 24, ALERT_WIDTH * 0.4f, 14, {1, 1, 1, 0.07f});
    return img;
}

Image makeBackdrop() {
    Image img(256, 256);
    TexturePainter p(img);
    // The gradient covers the whole image, so it has to come before the stripes and noise.
    p.verticalGradient(hexColor(0x0E1E45), hexColor(0x050A1C));
    p.stripes({1, 1, 1, 0.025f}, {0, 0, 0, 0}, 18, 35);
    p.noise(7, 0.03f, 4);
    return img;
}

}  // namespace

const Image& openBadge() {
    return cache.get(0, makeOpenBadge);
}

const Image& levelCard() {
    return cache.get(1, makeLevelCard);
}

const Image& videoIcon() {
    return cache.get(2, makeVideoIcon);
}

const Image& pillButton() {
    return cache.get(3, makePill);
}

const Image& alertBox() {
    return cache.get(4, makeAlertBox);
}

const Image& mapBackdrop() {
    return cache.get(5, makeBackdrop);
}

}  // namespace bendway::art
