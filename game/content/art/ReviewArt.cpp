/*
 * Paints three interface plates and keeps them in one cache under the keys 0, 1 and 2, so a
 * further plate needs a key of its own.
 */
#include "game/content/art/ReviewArt.h"

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

ArtCache<int, Image> cache;
constexpr int FLAG_FRAME_WIDTH = 70, FLAG_FRAME_HEIGHT = 46;

}  // namespace

const Image& menuButton() {
    return cache.get(0, [] {
        const float w = MENU_BUTTON_WIDTH, h = MENU_BUTTON_HEIGHT;
        Image img(MENU_BUTTON_WIDTH, MENU_BUTTON_HEIGHT);
        TexturePainter p(img);
        p.roundedRect(0, 0, w, h, 22, {0.55f, 0.55f, 0.55f, 1});
        // Inset by 4 with a radius smaller by 4, which keeps the rim equally wide round the
        // corners.
        p.roundedRect(4, 4, w - 8, h - 8, 18, {1, 1, 1, 1});
        // A darker lower half gives the plate some depth under any tint.
        p.roundedRect(4, h * 0.5f, w - 8, h * 0.5f - 4, 18, {0.85f, 0.85f, 0.85f, 1});
        // The darker shape also has rounded upper corners; this strip, as tall as their radius,
        // squares them off at the middle of the plate.
        p.rect(4, h * 0.5f, w - 8, 18, {0.85f, 0.85f, 0.85f, 1});
        return img;
    });
}

const Image& menuPanel() {
    return cache.get(1, [] {
        const float s = MENU_PANEL_SIZE;
        Image img(MENU_PANEL_SIZE, MENU_PANEL_SIZE);
        TexturePainter p(img);
        p.roundedRect(0, 0, s, s, 18, hexColor(0x5A7BB5));
        p.roundedRect(3, 3, s - 6, s - 6, 15, {0.06f, 0.1f, 0.22f, 0.96f});
        return img;
    });
}

const Image& pictureFrame() {
    return cache.get(2, [] {
        Image img(FLAG_FRAME_WIDTH, FLAG_FRAME_HEIGHT);
        TexturePainter p(img);
        const float w = FLAG_FRAME_WIDTH, h = FLAG_FRAME_HEIGHT, t = 3;
        const Color edge{0.85f, 0.9f, 1, 1};
        // Strips of 3 pixels overlap at the corners and leave an opening of 64 by 40.
        p.rect(0, 0, w, t, edge).rect(0, h - t, w, t, edge);
        p.rect(0, 0, t, h, edge).rect(w - t, 0, t, h, edge);
        return img;
    });
}

}  // namespace bendway::art
