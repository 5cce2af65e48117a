#include "game/content/art/HelpPictures.h"

#include <cmath>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Paints.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

constexpr float ROAD_LEFT = 60, ROAD_RIGHT = 260;
const Color YELLOW = hexColor(0xFFD23A);
const Color GOOD = hexColor(0x3DDC5A);
const Color BAD = hexColor(0xF0362B);

// Grass, the road running up the picture, kerbs and dashed lanes.
void road(TexturePainter& p) {
    const float H = HELP_PICTURE_HEIGHT;
    p.fill(hexColor(0x4E9A3A)).noise(7, 0.08f, 3);
    p.rect(ROAD_LEFT, 0, ROAD_RIGHT - ROAD_LEFT, H, hexColor(0x4A4F57));
    for (float y = 0; y < H; y += 20)
        for (float x : {ROAD_LEFT - 8, ROAD_RIGHT}) {
            p.rect(x, y, 8, 10, hexColor(0xE8E8E8));
            p.rect(x, y + 10, 8, 10, hexColor(0xD83A2E));
        }
    for (float lane : {ROAD_LEFT + 67, ROAD_LEFT + 133})
        for (float y = 4; y < H; y += 30) p.rect(lane - 2, y, 4, 16, {1, 1, 1, 0.8f});
}

// A car from above, its nose up, centred at (x, y).
void car(TexturePainter& p, float x, float y, Color body) {
    p.roundedRect(x - 17, y - 29, 34, 58, 9, shade(body, 0.55f));
    p.roundedRect(x - 15, y - 27, 30, 54, 8, body);
    p.roundedRect(x - 11, y - 14, 22, 11, 3, hexColor(0x1C2530));  // windscreen
    p.roundedRect(x - 11, y + 13, 22, 8, 3, hexColor(0x1C2530));   // rear window
}

// A bike from above with its rider, nose up; the police one has its lights.
void bike(TexturePainter& p, float x, float y, Color body, bool police) {
    p.roundedRect(x - 5, y - 19, 10, 38, 5, hexColor(0x202020));
    p.roundedRect(x - 7, y - 9, 14, 20, 5, body);
    p.circle(x, y + 1, 6, hexColor(0xF2F2F2));  // helmet
    if (police) {
        p.circle(x - 4, y - 13, 3, hexColor(0xFF3030));
        p.circle(x + 4, y - 13, 3, hexColor(0x3A7BFF));
    }
}

// An arrow from (x0, y0) to its point at (x1, y1).
void arrow(TexturePainter& p, float x0, float y0, float x1, float y1, Color c) {
    float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    float ux = dx / length, uy = dy / length;
    float bx = x1 - ux * 12, by = y1 - uy * 12;
    p.line(x0, y0, bx, by, 5, c);
    p.polygon({{x1, y1}, {bx - uy * 8, by + ux * 8}, {bx + uy * 8, by - ux * 8}}, c);
}

void tick(TexturePainter& p, float x, float y) {
    p.circle(x, y, 13, shade(GOOD, 0.6f)).circle(x, y, 11, GOOD);
    p.line(x - 6, y, x - 2, y + 5, 3, {1, 1, 1, 1});
    p.line(x - 2, y + 5, x + 6, y - 5, 3, {1, 1, 1, 1});
}

void cross(TexturePainter& p, float x, float y) {
    p.circle(x, y, 13, shade(BAD, 0.6f)).circle(x, y, 11, BAD);
    p.line(x - 5, y - 5, x + 5, y + 5, 3, {1, 1, 1, 1});
    p.line(x + 5, y - 5, x - 5, y + 5, 3, {1, 1, 1, 1});
}

Image smash() {
    Image img(HELP_PICTURE_WIDTH, HELP_PICTURE_HEIGHT);
    TexturePainter p(img);
    road(p);
    const Color target = targetColor(1);
    car(p, 160, 70, target);
    // From alongside, a sudden turn into its side: the crash.
    bike(p, 100, 78, hexColor(0xF2B632), false);
    arrow(p, 110, 72, 139, 64, YELLOW);
    tick(p, 96, 40);
    // Into its back: the player loses.
    bike(p, 160, 146, hexColor(0xF2B632), false);
    arrow(p, 160, 124, 160, 104, BAD);
    cross(p, 196, 128);
    return img;
}

Image chase() {
    Image img(HELP_PICTURE_WIDTH, HELP_PICTURE_HEIGHT);
    TexturePainter p(img);
    road(p);
    // The target, marked, bumped from both sides.
    car(p, 160, 74, hexColor(0xD8302A));
    p.polygon({{150, 30}, {170, 30}, {160, 40}}, YELLOW);
    arrow(p, 104, 84, 138, 78, YELLOW);
    arrow(p, 216, 84, 182, 78, YELLOW);
    bike(p, 96, 96, hexColor(0x1F4FA8), true);
    bike(p, 224, 96, hexColor(0x1F4FA8), true);
    // Traffic to keep clear of.
    car(p, 226, 150, hexColor(0x8A9099));
    p.circle(226, 150, 30, {BAD.r, BAD.g, BAD.b, 0.25f});
    cross(p, 252, 126);
    return img;
}

}  // namespace

const Image& smashHelpPicture() {
    static const Image picture = smash();
    return picture;
}

const Image& chaseHelpPicture() {
    static const Image picture = chase();
    return picture;
}

}  // namespace bendway::art
