/*
 * Paints the sky, road and level pictures for the themes and supplies their names and flat
 * colours. A theme number selects a row of the colour table, a scene in paintSky and an asphalt
 * shade, so those orders must agree. Public functions that take a number clamp it first, because
 * the painters index their tables unchecked; the image functions then go through a cache per
 * picture kind that paints on a miss. Scenes are scaled from the image height and built to repeat
 * across the width, with details drawn from a generator seeded by theme and width.
 */
#include "game/content/art/Themes.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Image;
using engine::TexturePainter;

namespace {

constexpr float TAU = 6.2831853f;

// Colours are 0xRRGGBB. `sky` is the flat colour skyColor() returns, separate from the painted
// gradient between skyTop and skyHorizon.
struct ThemeColors {
    const char* name;
    uint32_t skyTop, skyHorizon, sky, ground, far, near;
};

// A row's position is its theme number, which paintSky and paintRoad also test directly (2 for
// snow, 4 for city). Reordering rows means changing those too.
const ThemeColors THEMES[THEME_COUNT] = {
    {"meadow", 0x3F8FE0, 0xCFEAFF, 0x8CC8F5, 0x5DAA45, 0x7FA8B8, 0x4E9440},
    {"desert", 0xE98A4B, 0xFFE2A8, 0xF6B878, 0xE0B672, 0xC77B52, 0xA8583A},
    {"snow", 0x6E93C4, 0xE8F1FA, 0xB9CDE4, 0xEEF3F8, 0x8FA4BF, 0xDCE6F2},
    {"coast", 0x1E88E5, 0xD4F1FF, 0x7CC7F2, 0xEBD9A6, 0x5E9CB8, 0x3F8F6A},
    {"city", 0x1B1640, 0xE07A5F, 0x3A2C5E, 0x6E737A, 0x2A2440, 0x171427},
};

// The -1 that themeIndex() returns for an unknown name becomes 0 here, so it ends up as meadow.
int clampTheme(int t) {
    return std::clamp(t, 0, THEME_COUNT - 1);
}

// Periodic in x over `width`, so the sky wraps without a seam.
float ridge(float x, float width, const float* amp, int n, float phase) {
    float h = 0;
    // Harmonic k + 1 completes k + 1 whole cycles over the width, so x = 0 and x = width give the
    // same height. The result stays within plus or minus the sum of the amplitudes.
    for (int k = 0; k < n; ++k) h += amp[k] * std::sin(TAU * (k + 1) * x / width + phase * (k + 1));
    return h;
}

// Outlines a filled shape from a height function, sampled every 4 pixels. Image y grows downwards,
// so heights are subtracted from baseY. Keep w a multiple of 4 so that the last sample falls on
// the right edge: 160 gives samples 0, 4 ... 160.
std::vector<Vec2> silhouette(int w, float baseY, auto height) {
    std::vector<Vec2> pts;
    // Far below the image, so the fill reaches the bottom edge whatever the height.
    float bottom = 1e6f;
    for (int x = 0; x <= w; x += 4) pts.push_back({float(x), baseY - height(float(x))});
    pts.push_back({float(w), bottom});
    pts.push_back({0, bottom});
    return pts;
}

void wrappedEllipse(TexturePainter& p, float cx, float cy, float rx, float ry, Color c) {
    int w = p.image().width;
    // Copies one width to either side supply the part cut off at an edge. With width 160, an
    // ellipse at x 5 and radius 20 loses 15 pixels on the left, and the copy at 165 draws them on
    // the right.
    for (float o : {-float(w), 0.0f, float(w)}) p.ellipse(cx + o, cy, rx, ry, c);
}

void clouds(TexturePainter& p, ArtRandom& rng, int count, float top, float bottom, Color c) {
    int w = p.image().width;
    // Sizes are written for an image 256 high. `top` and `bottom` are used unscaled, so callers
    // multiply them by their own scale first.
    float s = p.image().height / 256.0f;
    for (int i = 0; i < count; ++i) {
        float cx = rng.range(0, float(w)), cy = rng.range(top, bottom);
        float r = rng.range(18, 34) * s;
        // Four overlapping puffs, centred on cx and 0.8 r apart. Only k = 1 meets the k % 3 == 1
        // test, so that puff sits higher and is taller than the rest.
        for (int k = 0; k < 4; ++k)
            wrappedEllipse(p, cx + (k - 1.5f) * r * 0.8f, cy - (k % 3 == 1 ? r * 0.35f : 0),
                           r * 0.8f, r * (k % 3 == 1 ? 0.7f : 0.5f), c);
    }
}

// The distance from x to the nearest of the peaks, wrapped around the width.
float wrappedDistance(float a, float b, float w) {
    // With width 160, 10 and 150 are 140 apart directly but 20 apart across the seam, so 20 is
    // returned.
    float d = std::fmod(std::abs(a - b), w);
    return std::min(d, w - d);
}

Image paintSky(int theme, int w, int h) {
    const ThemeColors& t = THEMES[theme];
    Image img(w, h);
    TexturePainter p(img);
    // One layout serves different sizes: the full scale is for height 256, and the 64-high sky of
    // a level picture gets 0.25.
    float s = h / 256.0f;
    p.verticalGradient({0, 0, w, int(h * 0.78f)}, hexColor(t.skyTop), hexColor(t.skyHorizon));
    p.verticalGradient({0, int(h * 0.78f), w, h - int(h * 0.78f)}, hexColor(t.skyHorizon),
                       hexColor(t.far));
    // The width is part of the seed, so skies of one theme at different widths have different
    // layouts. Draws come in sequence, so adding one shifts the details drawn after it.
    ArtRandom rng(uint32_t(theme * 101 + w));
    Color far = hexColor(t.far), nearC = hexColor(t.near);
    float horizon = h * 0.8f;
    switch (theme) {
        case 0: {  // meadow: clouds, two layers of rolling hills
            clouds(p, rng, 7, 30 * s, 120 * s, {1, 1, 1, 0.85f});
            const float a1[4] = {9, 5, 3, 2}, a2[4] = {7, 4, 2.5f, 1.5f};
            p.polygon(silhouette(w, horizon - 14 * s,
                                 [&](float x) { return (18 + ridge(x, w, a1, 4, 0.7f)) * s; }),
                      far);
            p.polygon(silhouette(w, horizon + 10 * s,
                                 [&](float x) { return (12 + ridge(x, w, a2, 4, 2.1f)) * s; }),
                      nearC);
            break;
        }
        case 1: {  // desert: big sun, mesas, dunes
            // The sun isn't repeated across the seam, so it has to stay clear of both edges. The
            // larger, fainter circle goes on second and tints the disc as well as the sky around
            // it.
            p.circle(w * 0.3f, horizon - 70 * s, 34 * s, {1, 0.95f, 0.75f, 0.95f});
            p.circle(w * 0.3f, horizon - 70 * s, 48 * s, {1, 0.9f, 0.6f, 0.25f});
            std::vector<float> mesas;
            for (int i = 0; i < 5; ++i) mesas.push_back(rng.range(0, float(w)));
            p.polygon(silhouette(w, horizon - 6 * s,
                                 [&](float x) {
                                     float best = 0;
                                     for (float m : mesas) {
                                         float d = wrappedDistance(x, m, float(w));
                                         float top = 46 * s, half = 38 * s;
                                         // Flat for 38 units either side of the centre, then
                                         // falling 1.6 per pixel. At full scale the 46-high mesa
                                         // reaches the ground about 67 pixels out. Taking the
                                         // largest value merges overlapping mesas.
                                         float v = d < half ? top : top - (d - half) * 1.6f;
                                         best = std::max(best, v);
                                     }
                                     return best;
                                 }),
                      far);
            const float a[3] = {6, 3, 2};
            p.polygon(silhouette(w, horizon + 16 * s,
                                 [&](float x) { return (10 + ridge(x, w, a, 3, 1.3f)) * s; }),
                      hexColor(0xD9A05E));
            break;
        }
        case 2: {  // snow: jagged mountains with white caps
            clouds(p, rng, 4, 20 * s, 70 * s, {1, 1, 1, 0.6f});
            std::vector<Vec2> peaks;
            for (int i = 0; i < 9; ++i)
                peaks.push_back({rng.range(0, float(w)), rng.range(60, 110) * s});
            // The outline is the highest of nine cones, each dropping 0.9 per pixel from its peak.
            // Distances wrap, so a mountain cut by one edge continues at the other.
            auto profile = [&](float x) {
                float best = 0;
                for (Vec2 pk : peaks)
                    best = std::max(best, pk.y - wrappedDistance(x, pk.x, float(w)) * 0.9f);
                return best;
            };
            p.polygon(silhouette(w, horizon, profile), far);
            // The caps need three fills in this order: mountain, white, then mountain again 22
            // units lower. At full scale, a height of 100 is painted white up to 100 and covered
            // again up to 78, leaving a 22-pixel cap. A height of 50 gives 28, below the limit of
            // 40, so it gets no white.
            p.polygon(silhouette(w, horizon,
                                 [&](float x) {
                                     float v = profile(x);
                                     float cap = v - 22 * s;
                                     // Caps only on the upper slopes: below them the line sits
                                     // far down, under the mountain's own fill.
                                     return cap > 40 * s ? v : -200.0f;
                                 }),
                      hexColor(0xF4F8FF));
            // Re-cover everything below the caps' snow line with the mountain colour.
            p.polygon(silhouette(w, horizon,
                                 [&](float x) { return std::max(0.0f, profile(x) - 22 * s); }),
                      far);
            const float a[3] = {5, 3, 2};
            p.polygon(silhouette(w, horizon + 14 * s,
                                 [&](float x) { return (10 + ridge(x, w, a, 3, 0.4f)) * s; }),
                      nearC);
            break;
        }
        case 3: {  // coast: clouds, sea band, islands
            clouds(p, rng, 6, 24 * s, 100 * s, {1, 1, 1, 0.9f});
            // Replaces the lower gradient from just above the horizon. It must come before the
            // islands, whose centres lie on its top edge and whose lower halves cover the water.
            p.verticalGradient({0, int(horizon - 10 * s), w, h - int(horizon - 10 * s)},
                               hexColor(0x2F8FCF), hexColor(0x1C6FA8));
            for (int i = 0; i < 3; ++i) {
                float cx = rng.range(0, float(w));
                wrappedEllipse(p, cx, horizon - 10 * s, rng.range(40, 90) * s, 16 * s, far);
            }
            for (int i = 0; i < 40; ++i) {
                float x = rng.range(0, float(w)), y = rng.range(horizon, float(h));
                wrappedEllipse(p, x, y, 10 * s, 1.2f * s, {1, 1, 1, 0.35f});
            }
            break;
        }
        default: {  // city: dusk, stars, skyline with lit windows
            for (int i = 0; i < 120; ++i) {
                float x = rng.range(0, float(w)), y = rng.range(0, horizon * 0.6f);
                // The scale is held at 0.5 or more so that stars don't fade out in small pictures:
                // at scale 0.25 the smallest radius is 0.3 instead of 0.15.
                float r = rng.range(0.6f, 1.4f) * std::max(s, 0.5f);
                for (float o : {-float(w), 0.0f, float(w)})
                    p.circle(x + o, y, r, {1, 1, 0.9f, 0.8f});
            }
            p.circle(w * 0.72f, 50 * s, 16 * s, {1, 0.97f, 0.88f, 1});
            // The back row goes first and is taller, up to 110 against 80. The front row stands 18
            // units lower and covers the back row's lower part, windows included.
            for (int layer = 0; layer < 2; ++layer) {
                Color c = layer == 0 ? far : nearC;
                // Widths scaled to fill the width exactly, and the last building as
                // tall as the first: the two halves meet across the seam as one.
                std::vector<Vec2> blocks;
                float total = 0;
                while (total < w) {
                    blocks.push_back({rng.range(18, 46) * s, rng.range(30, layer ? 80 : 110) * s});
                    total += blocks.back().x;
                }
                blocks.back().y = blocks.front().y;
                float x = 0;
                for (size_t i = 0; i < blocks.size(); ++i) {
                    // The total is at least w, so this only shrinks. If the drawn widths add up to
                    // 1020 for a 1000-pixel sky, a 51-pixel building becomes 50.
                    float bw = blocks[i].x * w / total;
                    float top = horizon + (layer ? 18 : 0) * s - blocks[i].y;
                    // The extra pixel overlaps the next building and hides rounding gaps. The last
                    // one has no neighbour and ends at the edge.
                    p.rect(x, top, bw + (i + 1 < blocks.size() ? 1 : 0), float(h) - top, c);
                    // About one grid place in three is lit. Columns stop 4 units before the right
                    // wall and windows are 3 wide, so none spills over the side.
                    for (float wy = top + 6 * s; wy < horizon; wy += 9 * s)
                        for (float wx = x + 4 * s; wx < x + bw - 4 * s; wx += 7 * s)
                            if (rng.below(3) == 0)
                                p.rect(wx, wy, 3 * s, 4 * s,
                                       {1, 0.86f, 0.45f, layer ? 0.9f : 0.5f});
                    x += bw;
                }
            }
            break;
        }
    }
    return img;
}

Image paintRoad(int theme) {
    const int size = 256;
    // The texture spans the whole road mesh, gutters included, so x = 0 maps to the middle column,
    // 128.
    const float px = size / (2 * ROAD_MESH_HALF_WIDTH);  // pixels per metre across
    const float pz = size / ROAD_TEXTURE_REPEAT;         // pixels per metre along
    static const uint32_t ASPHALT[THEME_COUNT] = {0x4A4D52, 0x6B625A, 0x55595F, 0x4D5157, 0x3A3D42};
    Image img(size, size);
    TexturePainter p(img);
    p.fill(hexColor(ASPHALT[theme]));
    // Speckle goes on before the gutters, snow and lines, which keeps those flat in colour.
    p.noise(uint32_t(theme + 11), 0.05f, 1);
    auto xpx = [&](float x) { return (x + ROAD_MESH_HALF_WIDTH) * px; };
    Color paint = theme == 1 ? hexColor(0xF3F0E6) : hexColor(0xF7F7F2);
    Color gutter = shade(hexColor(ASPHALT[theme]), 0.8f);
    p.rect(0, 0, xpx(-ROAD_HALF_WIDTH), size, gutter);
    p.rect(xpx(ROAD_HALF_WIDTH), 0, size - xpx(ROAD_HALF_WIDTH), size, gutter);
    if (theme == 2) {  // snow drifts along the gutters
        p.rect(0, 0, xpx(-9.4f), size, hexColor(0xE6EEF7));
        // This rectangle is as wide as the texture and runs past the right edge, so it counts on
        // the painter to clip.
        p.rect(xpx(9.4f), 0, size, size, hexColor(0xE6EEF7));
    }
    const float line = 0.25f;
    // Centres are moved in by half a line, so the outer side of the paint meets the road edge
    // exactly.
    for (float x : {-ROAD_HALF_WIDTH + line * 0.5f, ROAD_HALF_WIDTH - line * 0.5f})
        p.rect(xpx(x) - line * px * 0.5f, 0, line * px, size, paint);
    // A tile holds one dash per line, from 2 m to 10 m, so dashes repeat every ROAD_TEXTURE_REPEAT
    // metres. The centre line has its own colour in the city theme.
    for (float x : {-4.5f, 0.0f, 4.5f}) {
        Color c = x == 0 && theme == 4 ? hexColor(0xF2C230) : paint;
        p.rect(xpx(x) - line * px * 0.5f, 2 * pz, line * px, 8 * pz, c);
    }
    return img;
}

// Keys are clamped theme numbers, so out-of-range values share an entry with the nearest theme.
// Size isn't part of the key: only SKY_WIDTH by SKY_HEIGHT images may go in `skies`.
ArtCache<int, Image> skies, roads, pictures;

}  // namespace

int themeIndex(std::string_view name) {
    for (int i = 0; i < THEME_COUNT; ++i)
        if (name == THEMES[i].name) return i;
    // Not a usable theme number by itself, but it lets a caller detect an unknown name before the
    // other functions clamp it to 0.
    return -1;
}

const char* themeName(int theme) {
    return THEMES[clampTheme(theme)].name;
}

Color skyColor(int theme) {
    return hexColor(THEMES[clampTheme(theme)].sky);
}

Color groundColor(int theme) {
    return hexColor(THEMES[clampTheme(theme)].ground);
}

const Image& skyTexture(int theme) {
    int t = clampTheme(theme);
    return skies.get(t, [&] { return paintSky(t, SKY_WIDTH, SKY_HEIGHT); });
}

const Image& roadTexture(int theme) {
    int t = clampTheme(theme);
    return roads.get(t, [&] { return paintRoad(t); });
}

const Image& levelPicture(int theme) {
    int t = clampTheme(theme);
    return pictures.get(t, [&] {
        const int w = 160, h = 100;
        // Painted directly instead of taken from skyTexture(), since the size differs and the
        // `skies` cache holds one size per theme.
        Image sky = paintSky(t, w, 64);
        Image img(w, h);
        // A straight copy works only because both images are 160 wide: the sky's 10240 pixels fill
        // the first 64 rows.
        std::copy(sky.pixels.begin(), sky.pixels.end(), img.pixels.begin());
        TexturePainter p(img);
        p.rect(0, 64, w, h - 64, groundColor(t));
        // The road widens from about 10 pixels at the horizon to 112 at the bottom edge, giving a
        // simple perspective.
        p.polygon({{w * 0.47f, 64}, {w * 0.53f, 64}, {w * 0.85f, h}, {w * 0.15f, h}},
                  hexColor(0x4A4D52));
        for (int k = 0; k < 4; ++k) {
            // Dashes start at 66, 75, 84 and 93 and are 5 high, so the last ends at 98, within the
            // 100-pixel picture.
            float y0 = 66 + k * 9.0f;
            p.polygon({{w * 0.5f - 0.5f, y0},
                       {w * 0.5f + 0.5f, y0},
                       {w * 0.5f + 1.4f, y0 + 5},
                       {w * 0.5f - 1.4f, y0 + 5}},
                      {1, 1, 1, 0.9f});
        }
        p.roundedRect(1, 1, w - 2, h - 2, 8, {1, 1, 1, 0.0f});
        return img;
    });
}

}  // namespace bendway::art
