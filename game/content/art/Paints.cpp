/*
 * Paints the textures for player, police, rival and target bodies, plus the handle borders and
 * dashboard panels. The public functions bring their index into range, use it as a cache key and
 * pass the cache a lambda that paints the image, for bodies and handles from a Scheme of three
 * colours and a pattern. The body families share one cache, so their key ranges must not overlap.
 * Callers receive references or pointers to the cached images, not copies.
 */
#include "game/content/art/Paints.h"

#include <algorithm>

#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Flags.h"

namespace bendway::art {

using engine::Image;
using engine::TextStyle;
using engine::TexturePainter;

namespace {

enum class Pattern { TwinStripe, WideStripe, Slashes, CheckerBand, Arrow, Police, Solid };

// `base` also fills the left swatch and `accent` the right one. Solid does not draw `trim`.
struct Scheme {
    Color base, accent, trim;
    Pattern pattern;
};

constexpr float S = PAINT_SIZE;
// 96 of the 128 rows are livery, which leaves 32 for the swatches.
constexpr float LIVERY_H = S * LIVERY_V;

Image paint(const Scheme& s) {
    Image img(PAINT_SIZE, PAINT_SIZE);
    TexturePainter p(img);
    p.verticalGradient({0, 0, PAINT_SIZE, int(LIVERY_H)}, shade(s.base, 1.12f),
                       shade(s.base, 0.82f));
    // A pattern may spill below LIVERY_H: the swatches are painted after the switch and cover the
    // excess.
    switch (s.pattern) {
        case Pattern::TwinStripe:
            // Stripes and trim lines mirror each other about S / 2, so a new offset on one side
            // needs its twin on the other.
            p.rect(S * 0.36f, 0, S * 0.1f, LIVERY_H, s.accent);
            p.rect(S * 0.54f, 0, S * 0.1f, LIVERY_H, s.accent);
            p.rect(S * 0.33f, 0, S * 0.02f, LIVERY_H, s.trim)
                .rect(S * 0.65f, 0, S * 0.02f, LIVERY_H, s.trim);
            break;
        case Pattern::WideStripe:
            p.rect(S * 0.3f, 0, S * 0.4f, LIVERY_H, s.accent);
            p.rect(S * 0.47f, 0, S * 0.06f, LIVERY_H, s.trim);
            break;
        case Pattern::Slashes:
            for (int k = 0; k < 3; ++k) {
                float x = S * (0.15f + 0.25f * k);
                // Each slash is 18 pixels wide and moves 16 to the left on its way down. They
                // start at x = 19.2, 51.2 and 83.2.
                p.polygon({{x, 0}, {x + 18, 0}, {x + 2, LIVERY_H}, {x - 16, LIVERY_H}}, s.accent);
            }
            p.rect(0, LIVERY_H - 10, S, 6, s.trim);
            break;
        case Pattern::CheckerBand: {
            p.rect(S * 0.42f, 0, S * 0.16f, LIVERY_H, s.trim);
            float c = S * 0.08f;
            // Squares are 10.24 pixels, two to the width of the band. Row 9 starts at 92.16, still
            // inside the livery, and ends at 102.4, under the swatches.
            for (int y = 0; y * c < LIVERY_H; ++y)
                for (int x = 0; x < 2; ++x)
                    if ((x + y) % 2) p.rect(S * 0.42f + x * c, y * c, c, c, s.accent);
            p.rect(0, LIVERY_H - 12, S, 8, s.accent);
            break;
        }
        case Pattern::Arrow:
            for (int k = 0; k < 3; ++k) {
                // Chevrons start at y = 8, 38 and 68, so the outer tips of the last one reach 102
                // and are trimmed by the swatches.
                float y = 8 + k * 30.0f;
                p.polygon({{S / 2, y},
                           {S * 0.85f, y + 22},
                           {S * 0.85f, y + 34},
                           {S / 2, y + 12},
                           {S * 0.15f, y + 34},
                           {S * 0.15f, y + 22}},
                          k == 1 ? s.trim : s.accent);
            }
            break;
        case Pattern::Police:
            p.rect(0, LIVERY_H * 0.5f, S, LIVERY_H * 0.5f, s.accent);
            // Drawn after the accent half to cover its upper edge at y = 48, spanning about 45 to
            // 51.
            p.rect(0, LIVERY_H * 0.47f, S, 6, s.trim);
            p.text("POLICE", S / 2, LIVERY_H * 0.25f,
                   {.size = 22,
                    .color = s.accent,
                    .align = engine::TextAlign::Centre,
                    .vAlign = engine::TextVAlign::Middle});
            break;
        case Pattern::Solid:
            p.rect(S * 0.44f, 0, S * 0.12f, LIVERY_H, s.accent);
            break;
    }
    // A soft highlight near the top reads as gloss under simple lighting.
    p.rect(0, 2, S, 3, {1, 1, 1, 0.25f});
    // The swatches use the plain colours without the gradient. BASE_SWATCH_UV falls on pixel (32,
    // 112) and ACCENT_SWATCH_UV on (96, 112), the swatch centres, which keeps texture filtering
    // away from the borders.
    p.rect(0, LIVERY_H, S / 2, S - LIVERY_H, s.base);
    p.rect(S / 2, LIVERY_H, S / 2, S - LIVERY_H, s.accent);
    return img;
}

Image handleTexture(const Scheme& s) {
    Image img(64, 64);
    TexturePainter p(img);
    p.fill(shade(s.base, 0.9f));
    p.stripes({0, 0, 0, 0}, shade(s.accent, 1.0f), 5, 35);
    // Painted last so that the trim bands run over the stripes.
    p.rect(0, 0, 64, 4, s.trim).rect(0, 60, 64, 4, s.trim);
    return img;
}

const Color WHITE{1, 1, 1, 1};
const Color BLACK = hexColor(0x151515);

Scheme playerScheme(int i) {
    static const Scheme SCHEMES[PLAYER_PAINT_COUNT] = {
        {hexColor(0xE8262B), WHITE, BLACK, Pattern::TwinStripe},
        {hexColor(0x1E6FE0), hexColor(0xFFD21E), WHITE, Pattern::WideStripe},
        {hexColor(0x2DBE4A), BLACK, WHITE, Pattern::Slashes},
        {hexColor(0xFF9A1A), BLACK, WHITE, Pattern::CheckerBand},
        {hexColor(0x8A3FD9), hexColor(0x27E0E0), WHITE, Pattern::Arrow},
    };
    return SCHEMES[std::clamp(i, 0, PLAYER_PAINT_COUNT - 1)];
}

// Copies WHITE during start-up, so it must stay below WHITE in this file.
const Scheme POLICE_SCHEME{WHITE, hexColor(0x10204A), hexColor(0x2A7BFF), Pattern::Police};

Scheme rivalScheme(int flagIndex) {
    FlagColors f = flagColors(flagIndex);
    static const Pattern PATTERNS[4] = {Pattern::WideStripe, Pattern::TwinStripe, Pattern::Slashes,
                                        Pattern::Arrow};
    // The remainder picks the pattern, so flagIndex must not be negative; rivalPaint wraps it
    // first. Flags 0, 4, 8 and 12 get the wide stripe.
    return {f.primary, f.secondary, f.tertiary, PATTERNS[flagIndex % 4]};
}

ArtCache<int, Image> paints;  // key: 0..4 player, 5 police, 100+ rival, 200+ target
ArtCache<int, Image> handles;
ArtCache<int, Image> details;

}  // namespace

const Image& playerPaint(int index) {
    // Clamping before the key is formed makes stray indices share an existing entry and keeps them
    // off the police key: 9 gives paint 4.
    int i = std::clamp(index, 0, PLAYER_PAINT_COUNT - 1);
    return paints.get(i, [&] { return paint(playerScheme(i)); });
}

const Image& policePaint() {
    // The police key is the first after the player paints and moves if their count grows. That
    // count must stay below 100, where the rival keys begin.
    return paints.get(PLAYER_PAINT_COUNT, [] { return paint(POLICE_SCHEME); });
}

const Image& handlePaint(int index) {
    // The upper bound is one higher than in playerPaint, because that index stands for the police
    // texture.
    int i = std::clamp(index, 0, PLAYER_PAINT_COUNT);
    return handles.get(i, [&] {
        return handleTexture(i == PLAYER_PAINT_COUNT ? POLICE_SCHEME : playerScheme(i));
    });
}

std::vector<const Image*> playerPaintSet() {
    std::vector<const Image*> set;
    // The set holds pointers into the cache, so it relies on cached images staying at their
    // addresses.
    for (int i = 0; i < PLAYER_PAINT_COUNT; ++i) set.push_back(&playerPaint(i));
    set.push_back(&policePaint());
    return set;
}

std::vector<const Image*> handlePaintSet() {
    std::vector<const Image*> set;
    for (int i = 0; i <= PLAYER_PAINT_COUNT; ++i) set.push_back(&handlePaint(i));
    return set;
}

const Image& rivalPaint(int flagIndex) {
    // The second remainder is for negative input, where C++ gives a negative result: -1 becomes
    // 15, and 16 becomes 0.
    int i = ((flagIndex % RIVAL_PAINT_COUNT) + RIVAL_PAINT_COUNT) % RIVAL_PAINT_COUNT;
    return paints.get(100 + i, [&] { return paint(rivalScheme(i)); });
}

Color targetColor(int number) {
    static const uint32_t COLORS[TARGET_COLOR_COUNT] = {0xE82020, 0x1F5BFF, 0x1FCC3A, 0xFFD400,
                                                        0xC23BFF};
    // Numbers count from 1, hence the subtraction after the clamp; 0 gives the first colour.
    return hexColor(COLORS[std::clamp(number, 1, TARGET_COLOR_COUNT) - 1]);
}

const Image& targetPaint(int number) {
    int n = std::clamp(number, 1, TARGET_COLOR_COUNT);
    return paints.get(200 + n, [&] {
        Color c = targetColor(n);
        return paint({c, shade(c, 0.55f), WHITE, Pattern::Solid});
    });
}

const Image& handleDetails(int index) {
    int i = std::clamp(index, 0, 1);
    return details.get(i, [&] {
        Image img(128, 64);
        TexturePainter p(img);
        p.verticalGradient(hexColor(0x2A2E36), hexColor(0x121418));
        p.roundedRect(2, 2, 124, 60, 8, {1, 1, 1, 0.08f});
        // Dial on the left, under the needle.
        p.circle(32, 32, 26, hexColor(0x0B0C0F)).circle(32, 32, 23, hexColor(0x1C2230));
        for (int k = 0; k <= 10; ++k) {
            // Eleven ticks, 24 degrees apart, sweep from -210 to 30 degrees; the factor converts
            // to radians. Tick 0 starts near (17.3, 40.5), tick 5 at (32, 15) and tick 10 near
            // (46.7, 40.5). Ticks 8 to 10 are thicker and red.
            float a = (-210 + 24 * k) * 0.0174533f;
            float c = std::cos(a), s = std::sin(a);
            p.line(32 + 17 * c, 32 + 17 * s, 32 + 22 * c, 32 + 22 * s, k > 7 ? 2.0f : 1.4f,
                   k > 7 ? hexColor(0xFF4030) : hexColor(0xDDE6F0));
        }
        p.circle(32, 32, 3, hexColor(0xDDE6F0));
        Color ink = hexColor(0x9FB4CC);
        TextStyle caption{.size = 10, .color = ink, .align = engine::TextAlign::Centre};
        if (i == 0) {
            p.text("POS", 78, 6, caption);
            p.text("LAP", 108, 6, caption);
        } else {
            p.text("TIME", 78, 6, caption);
            p.text("HITS", 108, 6, caption);
        }
        p.roundedRect(64, 20, 28, 34, 4, {0, 0, 0, 0.5f});
        p.roundedRect(96, 20, 26, 34, 4, {0, 0, 0, 0.5f});
        return img;
    });
}

}  // namespace bendway::art
