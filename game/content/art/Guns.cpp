/*
 * Builds the shooting mode's guns from one table: the mesh with its round, the side-view picture
 * and the shot sound of a gun all come from the same row. The three level accessors clamp the
 * level, find its row and hand a function-local cache the row's index and a builder, so levels
 * past either end share the end guns' entries. The casings flag splits brass guns from energy guns
 * in both model and sound. The shell, muzzle flash and stripe texture do not depend on the level
 * and are built on their first call.
 */
#include "game/content/art/Guns.h"

#include <algorithm>
#include <cmath>

#include "engine/content/MeshBuilder.h"
#include "engine/content/Synth.h"
#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Icons.h"
#include "game/content/art/Sounds.h"

namespace bendway::art {

using engine::Axis;
using engine::ClipData;
using engine::Image;
using engine::MeshBuilder;
using engine::Synth;
using engine::TexturePainter;
using engine::Wave;

namespace {

// One add-on per gun, drawn by a switch in both model() and icon(); a new value needs a case in
// each to show up in both views.
enum class Extra { None, Scope, Drum, Coils };

// What sets one gun apart from the next: shape, paint, round and voice.
struct GunLook {
    const char* name;
    // barrelRadius also sets the barrel spacing, muzzle collar, coils and charge strip height, so
    // raising it changes more than the barrel.
    float length, bodyLength, bodyHeight, barrelRadius;
    // Up to three barrels lie side by side; more form a ring, and the body width and icon then
    // count them as three.
    int barrels;
    uint32_t body, accent;
    Extra extra;
    // False also adds the charge strip and swaps the powder sound for the energy one.
    bool casings;
    uint32_t round;
    float roundLength, roundWidth;
    uint32_t flash;
    // For powder guns shotHz is the centre of the crack's noise band and also raises the pitch
    // where the thump starts.
    float shotHz, shotSeconds;  // energy guns sweep down from shotHz
};

// Weakest first: pistols and rifles throw brass; the top three fire energy.
constexpr GunLook LOOKS[GUN_COUNT] = {
    {"Peashooter", 0.5f, 0.3f, 0.14f, 0.03f, 1, 0x6B6F75, 0xE0B040, Extra::None, true, 0xFFE070,
     0.35f, 0.05f, 0xFFD060, 900, 0.12f},
    {"Stinger", 0.6f, 0.35f, 0.16f, 0.035f, 1, 0x2F4F7F, 0x9FD0FF, Extra::Drum, true, 0xFFC040,
     0.4f, 0.05f, 0xFFC850, 1300, 0.1f},
    {"Longshot", 0.95f, 0.4f, 0.15f, 0.03f, 1, 0x5A6B3A, 0x2A2A2A, Extra::Scope, true, 0xFFFFFF,
     0.6f, 0.04f, 0xFFE8A0, 650, 0.2f},
    {"Twin Viper", 0.7f, 0.4f, 0.18f, 0.035f, 2, 0x2F8F4F, 0xC0FF60, Extra::None, true, 0x9CFF50,
     0.4f, 0.06f, 0xC8FF70, 1000, 0.12f},
    {"Thunder", 0.8f, 0.45f, 0.22f, 0.06f, 1, 0x7A4A2A, 0xC8A070, Extra::Scope, true, 0xFF9040,
     0.4f, 0.1f, 0xFFA040, 320, 0.3f},
    {"Buzzsaw", 0.9f, 0.45f, 0.24f, 0.025f, 6, 0x3A3F47, 0xFF6A20, Extra::Drum, true, 0xFFB020,
     0.45f, 0.05f, 0xFFB040, 1600, 0.07f},
    {"Hammer", 1.0f, 0.5f, 0.3f, 0.1f, 1, 0x9A2020, 0xFFD040, Extra::Drum, true, 0xFF5020, 0.5f,
     0.2f, 0xFF7030, 120, 0.45f},
    {"Needle", 1.2f, 0.5f, 0.2f, 0.03f, 2, 0xD8DDE6, 0x30B0FF, Extra::Coils, false, 0x60D0FF, 1.2f,
     0.05f, 0x80E0FF, 3200, 0.25f},
    {"Plasma", 0.9f, 0.5f, 0.26f, 0.07f, 1, 0x5A2A8A, 0xFF50FF, Extra::Coils, false, 0xFF60FF,
     0.5f, 0.18f, 0xFF80FF, 1800, 0.18f},
    {"Sunburst", 1.1f, 0.55f, 0.3f, 0.08f, 3, 0xD4A020, 0xFF3030, Extra::Coils, false, 0xFFF4A0,
     0.8f, 0.16f, 0xFFF0B0, 2400, 0.22f},
};

// Returns a reference into LOOKS, not a copy: callers subtract LOOKS from its address to get the
// clamped index, so level 12 gives 9 and -1 gives 0.
const GunLook& look(int level) {
    return LOOKS[std::clamp(level, 0, GUN_COUNT - 1)];
}

// Barrel centres across the muzzle: side by side, or a ring for the rotary.
std::vector<Vec2> barrelOffsets(const GunLook& g) {
    std::vector<Vec2> out;
    if (g.barrels > 3) {
        for (int i = 0; i < g.barrels; ++i) {
            float a = 6.2831853f * float(i) / float(g.barrels);
            // Six barrels on a ring have centres one ring radius apart: for a barrel radius of
            // 0.025 that is 0.0625, more than the 0.05 thickness, so they do not touch.
            float r = 2.5f * g.barrelRadius;
            out.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return out;
    }
    // Spaced 2.6 radii apart around x = 0: two barrels of radius 0.035 land at -0.0455 and 0.0455,
    // leaving a gap of 0.021.
    for (int i = 0; i < g.barrels; ++i)
        out.push_back({(float(i) - float(g.barrels - 1) / 2) * 2.6f * g.barrelRadius, 0});
    return out;
}

GunModel model(const GunLook& g) {
    MeshAccumulator a;
    const Color32 body = hex32(g.body), accent = hex32(g.accent);
    const Color32 dark = toColor32(shade(hexColor(g.body), 0.45f));
    for (Vec2 o : barrelOffsets(g))
        a.cylinder({o.x, o.y, -g.length / 2}, g.barrelRadius, g.length, 10, Axis::Z, dark);
    // Ring barrels reach 3.5 radii out, so a hub of 3.8 encloses them. It ends 0.05 behind the
    // muzzle, while the other guns' collar ends flush at z = 0.
    if (g.barrels > 3)  // the rotary's hub holds its barrels together
        a.cylinder({0, 0, -0.08f}, g.barrelRadius * 3.8f, 0.06f, 12, Axis::Z, accent);
    else
        a.cylinder({0, 0, -0.03f}, g.barrelRadius * 1.4f, 0.06f, 10, Axis::Z, accent);

    // The floor of 0.12 keeps a thin gun's body solid: a single barrel of radius 0.03 would give
    // just 0.078.
    const float width = std::max(0.12f, 2.6f * g.barrelRadius * float(std::min(g.barrels, 3)));
    // Puts a fifth of the body behind the barrels' rear end: with length 0.5 and body 0.3, zc is
    // -0.41 and the body runs from -0.56 to -0.26.
    const float zc = -g.length + g.bodyLength * 0.3f;
    a.roundedBox({0, -0.01f, zc}, {width, g.bodyHeight, g.bodyLength}, 0.025f, body);
    // The stripe sinks 0.001 into the side and stands 0.009 out, so the two faces never share a
    // plane and flicker.
    a.box({width / 2 + 0.004f, 0.01f, zc}, {0.01f, g.bodyHeight * 0.3f, g.bodyLength * 0.8f},
          accent);
    a.box({-width / 2 - 0.004f, 0.01f, zc}, {0.01f, g.bodyHeight * 0.3f, g.bodyLength * 0.8f},
          accent);
    float gz = zc - g.bodyLength * 0.25f, bottom = -0.01f - g.bodyHeight / 2;
    // The grip starts 0.02 inside the body so no gap shows, and leans back, away from the muzzle.
    a.limb({0, bottom + 0.02f, gz}, {0, bottom - 0.16f, gz - 0.06f}, 0.06f, 0.07f, dark);
    switch (g.extra) {
        case Extra::Scope:
            a.cylinder({0, g.bodyHeight / 2 + 0.04f, zc}, 0.03f, g.bodyLength * 0.8f, 10, Axis::Z,
                       toColor32(shade(hexColor(g.accent), 0.8f)));
            break;
        case Extra::Drum:
            // The drum's radius of 0.09 exceeds its 0.07 drop below the body, so it overlaps the
            // underside by 0.02.
            a.cylinder({0, bottom - 0.07f, zc + g.bodyLength * 0.25f}, 0.09f, width * 0.8f, 12,
                       Axis::X, accent);
            break;
        case Extra::Coils:
            for (float t : {0.25f, 0.45f, 0.65f})
                a.cylinder({0, 0, -g.length * t}, g.barrelRadius * 1.8f + 0.03f, 0.04f, 12,
                           Axis::Z, accent);
            break;
        case Extra::None:
            break;
    }

    GunModel m;
    m.name = g.name;
    m.mesh = std::move(a.mesh);
    // A bright core inside a glow, so rounds read as tracers.
    MeshAccumulator r;
    r.box({0, 0, 0}, {g.roundWidth, g.roundWidth, g.roundLength}, hex32(g.round));
    const float core = g.roundWidth * 0.5f;
    // The core is half as wide but shifted forward, so it pokes out of the front by an eighth of
    // the round's length and stops short of the back.
    r.box({0, 0, g.roundLength * 0.1f}, {core, core, g.roundLength * 1.05f}, hex32(0xFFFFFF));
    m.round = std::move(r.mesh);
    m.flash = hexColor(g.flash);
    m.casings = g.casings;
    if (!g.casings) {
        // Lifts the strip just clear of the barrel's surface; it covers the middle 80 percent of
        // the barrel length.
        float top = g.barrelRadius + 0.012f;
        m.charge = MeshBuilder::box({0, top, -g.length * 0.5f}, {0.03f, 0.02f, g.length * 0.8f},
                                    hex32(g.accent));
    }
    return m;
}

// Side view, muzzle to the right, fitted to the icon.
Image icon(const GunLook& g) {
    const float S = ICON_SIZE;
    Image img(ICON_SIZE, ICON_SIZE);
    TexturePainter p(img);
    const float total = g.length + g.bodyLength * 0.7f;
    // Each gun gets its own scale, so all fill the same 56 pixels and the icons do not show
    // relative size. At length 0.5 and body 0.3, k is about 79.
    const float k = (S - 8) / total;  // pixels per unit
    const float x0 = 4, cy = S * 0.42f;
    const Color body = hexColor(g.body), accent = hexColor(g.accent), dark = shade(body, 0.45f);
    const float muzzleX = x0 + total * k, bodyX = muzzleX - (g.length + g.bodyLength * 0.7f) * k;
    // Drawn taller than true so thin guns still read at icon size.
    const float bodyW = g.bodyLength * k, bodyH = std::max(g.bodyHeight * k * 1.6f, 14.0f);
    // The floors matter for long guns: at length 1.2, body 0.5 and radius 0.03 the barrel would be
    // about 3.5 pixels high and is raised to 5.
    const float barrelH = std::max(2 * g.barrelRadius * k * 1.6f, 5.0f);
    const int rows = std::min(g.barrels, 3);
    // Rows step by 1.1 bar heights, leaving a thin gap. They start halfway along the body, which
    // is painted later and hides their rear ends.
    for (int i = 0; i < rows; ++i) {
        float y = cy - barrelH * (float(rows) / 2 - float(i)) * 1.1f;
        p.rect(bodyX + bodyW * 0.5f, y, muzzleX - bodyX - bodyW * 0.5f, barrelH, dark);
    }
    p.rect(muzzleX - 4, cy - barrelH * rows * 0.6f - 1, 4, barrelH * rows * 1.2f + 2, accent);
    // Grip below the body's rear, then the body over it.
    p.polygon({{bodyX + bodyW * 0.2f, cy + bodyH * 0.4f},
               {bodyX + bodyW * 0.45f, cy + bodyH * 0.4f},
               {bodyX + bodyW * 0.3f, cy + bodyH * 0.4f + 22},
               {bodyX + bodyW * 0.05f, cy + bodyH * 0.4f + 22}},
              dark);
    // One pixel larger on each side than the body painted next, which leaves a dark outline.
    p.roundedRect(bodyX - 1, cy - bodyH / 2 - 1, bodyW + 2, bodyH + 2, 4, shade(body, 0.3f));
    p.roundedRect(bodyX, cy - bodyH / 2, bodyW, bodyH, 3, body);
    p.rect(bodyX + bodyW * 0.1f, cy - 1.5f, bodyW * 0.8f, 3, accent);
    switch (g.extra) {
        case Extra::Scope:
            p.roundedRect(bodyX + bodyW * 0.1f, cy - bodyH / 2 - 7, bodyW * 0.8f, 6, 3,
                          shade(accent, 0.8f));
            break;
        case Extra::Drum:
            p.circle(bodyX + bodyW * 0.75f, cy + bodyH / 2 + 5, 7, accent);
            break;
        case Extra::Coils:
            // The same fractions of the barrel as in model(), so icon and mesh agree; keep the two
            // lists in step.
            for (float t : {0.25f, 0.45f, 0.65f})
                p.rect(muzzleX - g.length * t * k - 2, cy - barrelH * rows * 0.6f - 3, 4,
                       barrelH * rows * 1.2f + 6, accent);
            break;
        case Extra::None:
            break;
    }
    return img;
}

// Mixes layers that all last shotSeconds. The level enters just the noise calls, giving 20 to 26
// for powder guns and 47 to 49 for energy guns, so no two share a number.
ClipData shot(int level, const GunLook& g) {
    const float len = g.shotSeconds;
    if (!g.casings) {
        // Energy: a falling zap over a hum, a touch of hiss on top.
        ClipData zap =
            Synth::lowPass(Synth::sweep(Wave::Saw, g.shotHz, g.shotHz / 8, len, 0.6f), 5000);
        // Starts an octave below the zap and also falls: for 3200 Hz the zap runs to 400 Hz and
        // the hum from 1600 to about 267 Hz.
        ClipData hum = Synth::sweep(Wave::Sine, g.shotHz / 2, g.shotHz / 12, len);
        ClipData hiss = Synth::highPass(Synth::noise(len, 40 + level, 0.2f), 3000);
        ClipData c = Synth::mix({{&zap}, {&hum}, {&hiss}});
        c = Synth::envelope(std::move(c), {0.002f, len * 0.5f, 0.3f, len * 0.4f});
        // Normalizing comes last, after mixing and shaping, so guns with different layers still
        // end at the same peak.
        return Synth::normalize(std::move(c), SOUND_PEAK);
    }
    // Powder: a band of noise for the crack, a falling sine for the body.
    ClipData crack =
        Synth::biquad(Synth::noise(len, 20 + level), engine::FilterType::BandPass, g.shotHz, 0.8f);
    crack = Synth::envelope(std::move(crack), {0.001f, len * 0.4f, 0.1f, len * 0.5f});
    // The base of 60 keeps the start above the 40 Hz end, so the thump always falls: shotHz 120
    // starts it at 96 Hz.
    ClipData thump = Synth::sweep(Wave::Sine, 60 + g.shotHz * 0.3f, 40, len, 0.8f);
    thump = Synth::envelope(std::move(thump), {0.002f, len * 0.6f, 0.2f, len * 0.3f});
    return Synth::normalize(Synth::mix({{&crack}, {&thump}}), SOUND_PEAK);
}

}  // namespace

const GunModel& gunModel(int level) {
    static ArtCache<int, GunModel> cache;
    const GunLook& g = look(level);
    // Keyed by the clamped index rather than the raw level, so out-of-range levels do not get
    // entries of their own.
    return cache.get(int(&g - LOOKS), [&] { return model(g); });
}

const Image& gunIcon(int level) {
    static ArtCache<int, Image> cache;
    const GunLook& g = look(level);
    return cache.get(int(&g - LOOKS), [&] { return icon(g); });
}

const ClipData& gunShot(int level) {
    static ArtCache<int, ClipData> cache;
    const GunLook& g = look(level);
    int n = int(&g - LOOKS);
    return cache.get(n, [&] { return shot(n, g); });
}

const engine::MeshData& shellCasing() {
    static const engine::MeshData mesh =
        MeshBuilder::cylinder({0, 0, 0}, 0.03f, 0.1f, 8, Axis::Z, true, hex32(0xD8A840));
    return mesh;
}

const engine::MeshData& muzzleFlash() {
    static const engine::MeshData mesh = [] {
        MeshAccumulator a;
        // A four-point star facing the chase camera, and a tongue of flame along +z.
        const float r = 0.22f, w = 0.06f;
        a.add(MeshBuilder::quad({-r, -w, 0}, {r, -w, 0}, {r, w, 0}, {-r, w, 0}));
        a.add(MeshBuilder::quad({-w, -r, 0}, {w, -r, 0}, {w, r, 0}, {-w, r, 0}));
        // The tongue narrows from a half-width of 0.06 at the muzzle to 0.018 at the far end; two
        // crossed quads keep it visible from the side and from above.
        const float tip = w * 0.3f, reach = 0.45f;
        a.add(MeshBuilder::quad({-w, 0, 0}, {w, 0, 0}, {tip, 0, reach}, {-tip, 0, reach}));
        a.add(MeshBuilder::quad({0, -w, 0}, {0, w, 0}, {0, tip, reach}, {0, -tip, reach}));
        // A member is not moved automatically on return, so without std::move the mesh would be
        // copied.
        return std::move(a.mesh);
    }();
    return mesh;
}

const Image& energyStripes() {
    static const Image img = [] {
        Image i(16, 64);
        TexturePainter p(i);
        p.fill({1, 1, 1, 0.25f});
        // Bands repeat every 16 rows, 6 bright and 10 faint, and 64 is a multiple of 16, so the
        // texture tiles along v without a seam.
        for (int band = 0; band < 4; ++band) p.rect(0, float(band * 16), 16, 6, {1, 1, 1, 1});
        return i;
    }();
    return img;
}

}  // namespace bendway::art
