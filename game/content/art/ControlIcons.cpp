/*
 * Paints button faces and the focus frame as square images, on first request, and keeps them in
 * one shared cache. A request for a face goes through the cache to face, which lays down shadow,
 * disc, shine and rim and then lets picture choose the symbol. The symbols use fixed pixel
 * coordinates on a 128 by 128 tile, so they do not follow a change of FACE_SIZE.
 */
#include "game/content/art/ControlIcons.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

constexpr float PI = 3.14159265f;
const Color WHITE{1, 1, 1, 1};

// Returns steps + 1 points, both ends included. When from is larger than to, the points run the
// other way round, which the callers use for the inner edge of a shape.
std::vector<Vec2> arc(float cx, float cy, float r, float from, float to, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * float(i) / float(steps);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A band between two radii from one angle to another (radians, y down).
std::vector<Vec2> band(float cx, float cy, float outer, float inner, float from, float to) {
    // Out along the outer edge and back along the inner one, so the outline closes without
    // crossing itself.
    std::vector<Vec2> pts = arc(cx, cy, outer, from, to, 48);
    std::vector<Vec2> back = arc(cx, cy, inner, to, from, 48);
    pts.insert(pts.end(), back.begin(), back.end());
    return pts;
}

void ring(TexturePainter& p, float cx, float cy, float outer, float inner, Color c) {
    // Two closed outlines in one even-odd fill leave the middle empty.
    std::vector<Vec2> pts = arc(cx, cy, outer, 0, 2 * PI, 64);
    // Both circles start and end at angle 0, so the two edges joining them lie on each other and
    // leave no visible cut.
    std::vector<Vec2> in = arc(cx, cy, inner, 2 * PI, 0, 64);
    pts.insert(pts.end(), in.begin(), in.end());
    p.polygon(pts, c);
}

void pedal(TexturePainter& p) {
    // The dark shape goes first and the lighter, smaller one on top, which leaves a dark outline.
    p.polygon({{46, 28}, {82, 28}, {92, 100}, {36, 100}}, hexColor(0x3A4048));
    p.polygon({{48, 31}, {80, 31}, {88, 96}, {40, 96}}, hexColor(0xE8ECF0));
    for (float y : {44.0f, 57.0f, 70.0f, 83.0f}) p.line(44, y, 84, y, 4, hexColor(0x6A737D));
    p.polygon({{64, 10}, {76, 22}, {52, 22}}, hexColor(0x5BE36B));
}

void arrow(TexturePainter& p, bool right) {
    // The points describe the left arrow; the right one mirrors x about the middle, so the tip at
    // 30 moves to 98.
    auto x = [right](float v) { return right ? 128 - v : v; };
    p.polygon({{x(30), 64}, {x(74), 30}, {x(74), 50}, {x(98), 50}, {x(98), 78}, {x(74), 78},
               {x(74), 98}},
              WHITE);
}

void nitro(TexturePainter& p) {
    // The flame is painted before the bottle. It starts at y 94 and the bottle ends at 96, so the
    // overlap hides the flame's flat top.
    p.polygon({{50, 94}, {64, 120}, {78, 94}}, hexColor(0xFF8A1E));
    p.polygon({{56, 94}, {64, 110}, {72, 94}}, hexColor(0xFFE14D));
    p.roundedRect(46, 34, 36, 62, 12, hexColor(0x1450C0));
    p.roundedRect(49, 37, 30, 56, 10, hexColor(0x1E7BFF));
    p.rect(46, 56, 36, 9, WHITE);
    p.rect(58, 20, 12, 14, hexColor(0xC9D1DA));
    p.rect(54, 16, 20, 6, hexColor(0xFF4A2E));
}

void paint(TexturePainter& p) {
    // A circle and a triangle make the drop. The same pair is repeated smaller in a lighter
    // colour, so a darker rim about 5 pixels wide remains round the bottom.
    p.circle(64, 78, 26, hexColor(0xC2185B));
    p.polygon({{64, 22}, {40, 70}, {88, 70}}, hexColor(0xC2185B));
    p.circle(64, 78, 21, hexColor(0xFF3D8B));
    p.polygon({{64, 32}, {45, 72}, {83, 72}}, hexColor(0xFF3D8B));
    p.ellipse(54, 76, 6, 10, {1, 1, 1, 0.55f});
}

void crosshair(TexturePainter& p) {
    const Color red = hexColor(0xFF4A2E);
    ring(p, 64, 64, 34, 27, red);
    // Four arms, each from 46 to 18 pixels off the centre, so they cross the ring (27 to 34) and
    // leave the middle free for the dot.
    for (auto [x0, y0, x1, y1] : {std::tuple{64.f, 18.f, 64.f, 46.f}, {64.f, 82.f, 64.f, 110.f},
                                  {18.f, 64.f, 46.f, 64.f}, {82.f, 64.f, 110.f, 64.f}})
        p.line(x0, y0, x1, y1, 6, red);
    p.circle(64, 64, 6, WHITE);
}

void restart(TexturePainter& p) {
    // The band covers 1.65 PI, about 297 degrees, and the gap of about 63 degrees leaves room for
    // the arrow head.
    p.polygon(band(64, 64, 36, 25, -0.9f * PI, 0.75f * PI), WHITE);
    // The arrow head at the band's start, pointing on round the circle.
    float a = -0.9f * PI, cx = 64 + 30.5f * std::cos(a), cy = 64 + 30.5f * std::sin(a);
    // out points away from the centre and along follows the circle towards smaller angles, into
    // the gap. The head's centre lies at radius 30.5, midway between the band's 25 and 36, and its
    // base reaches 17 to each side.
    Vec2 out{std::cos(a), std::sin(a)}, along{std::sin(a), -std::cos(a)};
    Vec2 c{cx, cy};
    p.polygon({c + out * 17.0f, c - out * 17.0f, c + along * 18.0f}, WHITE);
}

void levelMap(TexturePainter& p) {
    p.polygon({{24, 38}, {50, 28}, {50, 94}, {24, 104}}, hexColor(0xD9E4EC));
    p.polygon({{50, 28}, {78, 38}, {78, 104}, {50, 94}}, hexColor(0xAFC3D1));
    p.polygon({{78, 38}, {104, 28}, {104, 94}, {78, 104}}, hexColor(0xD9E4EC));
    p.line(32, 86, 58, 62, 4, hexColor(0x4A90D9));
    p.line(58, 62, 92, 70, 4, hexColor(0x4A90D9));
    // The pin comes after the route so that it covers the route's end at (92, 70); its tip is at
    // (92, 76).
    p.circle(92, 56, 11, hexColor(0xE53935));
    p.polygon({{83, 60}, {101, 60}, {92, 76}}, hexColor(0xE53935));
    p.circle(92, 56, 4.5f, WHITE);
}

// A film camera with a play mark: watch a video.
void video(TexturePainter& p) {
    p.roundedRect(22, 42, 60, 46, 8, WHITE);
    p.polygon({{84, 58}, {106, 44}, {106, 86}, {84, 72}}, WHITE);
    p.polygon({{42, 52}, {64, 65}, {42, 78}}, hexColor(0xE53935));
}

void picture(TexturePainter& p, ButtonFace face) {
    // There is no default case: a new ButtonFace needs its own entry here, or its button shows an
    // empty disc.
    switch (face) {
        case ButtonFace::Throttle:
            pedal(p);
            break;
        case ButtonFace::SteerLeft:
        case ButtonFace::SteerRight:
            arrow(p, face == ButtonFace::SteerRight);
            break;
        case ButtonFace::Nitro:
            nitro(p);
            break;
        case ButtonFace::Paint:
            paint(p);
            break;
        case ButtonFace::Fire:
            crosshair(p);
            break;
        case ButtonFace::Pause:
            p.roundedRect(40, 32, 18, 64, 5, WHITE);
            p.roundedRect(70, 32, 18, 64, 5, WHITE);
            break;
        case ButtonFace::Resume:
            p.polygon({{46, 30}, {98, 64}, {46, 98}}, WHITE);
            break;
        case ButtonFace::Restart:
            restart(p);
            break;
        case ButtonFace::LevelMap:
            levelMap(p);
            break;
        case ButtonFace::Video:
            video(p);
            break;
    }
}

Image face(ButtonFace f, bool held) {
    Image img(FACE_SIZE, FACE_SIZE);
    TexturePainter p(img);
    const float m = FACE_SIZE / 2.0f;
    // The shadow is shifted 3 pixels down, and with radius 61 it ends exactly at the tile's lower
    // edge, 128.
    p.circle(m, m + 3, 61, {0, 0, 0, 0.25f});
    p.circle(m, m, 58, held ? Color{1, 0.62f, 0.1f, 0.8f} : Color{0.06f, 0.09f, 0.14f, 0.62f});
    p.ellipse(m, m - 30, 40, 16, {1, 1, 1, held ? 0.3f : 0.12f});
    // The rim spans radius 55 to 61 and so covers the disc's edge at 58. It is painted after the
    // shine and before the symbol.
    ring(p, m, m, 61, 55, held ? hexColor(0xFFE14D) : Color{1, 1, 1, 0.85f});
    picture(p, f);
    return img;
}

// Shared by the faces and the focus frame. Its lock is held while an image is being painted, so
// the painting code must not request another image from this cache.
ArtCache<std::pair<int, bool>, Image> cache;

}  // namespace

const Image& buttonFace(ButtonFace f, bool held) {
    return cache.get({int(f), held}, [&] { return face(f, held); });
}

const Image& focusFrame() {
    // Enumerators of ButtonFace start at 0, so -1 cannot collide with the key of a face.
    return cache.get({-1, false}, [] {
        Image img(FACE_SIZE, FACE_SIZE);
        TexturePainter p(img);
        const Color glow{1, 0.86f, 0.2f, 0.35f}, edge = hexColor(0xFFD23A);
        p.roundedRect(0, 0, FACE_SIZE, FACE_SIZE, 26, glow);
        p.roundedRect(6, 6, FACE_SIZE - 12, FACE_SIZE - 12, 20, edge);
        // Cut the inside back out: the frame must not hide the button.
        for (int y = 13; y < FACE_SIZE - 13; ++y)
            for (int x = 13; x < FACE_SIZE - 13; ++x) {
                // Distance from the pixel to the span 29..98 on each axis; it is 0 inside the
                // span. Pixels within 16 of that square are cleared, which rounds the hole's
                // corners: (13, 64) gives 16 and 0 and is cleared, (13, 13) gives 16 and 16 and
                // stays. The numbers fit a 128 pixel tile.
                float dx = std::max({0.0f, 29.0f - float(x), float(x) - 98.0f});
                float dy = std::max({0.0f, 29.0f - float(y), float(y) - 98.0f});
                // Writes the pixel directly, because blending a fully transparent colour over the
                // frame would leave it unchanged.
                if (dx * dx + dy * dy <= 16.0f * 16.0f) img.at(x, y) = {0, 0, 0, 0};
            }
        return img;
    });
}

}  // namespace bendway::art
