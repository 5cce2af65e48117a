/*
 * Builds roadside props out of simple solids and appends them to the caller's mesh. Each function
 * treats `at` as the ground point, places its parts by offsets from it and lets them overlap, so
 * that no gaps show between them. Most draw sizes and tones from the caller's random generator.
 * The number and order of those draws matter: adding or removing one changes the props built later
 * from the same generator.
 */
#include "game/content/art/Props.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bendway::art::props {

using engine::Axis;
using engine::Mat4;

namespace {

// One factor scales the whole colour, from 0.88 to 1.12 by default, so the brightness varies and
// the hue stays.
Color32 vary(uint32_t rgb, ArtRandom& rng, float amount = 0.12f) {
    return toColor32(shade(hexColor(rgb), 1 + rng.range(-amount, amount)));
}

const Color32 TRUNK = hex32(0x6B4A2B);

}  // namespace

void tree(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    float h = rng.range(3.5f, 6.5f);
    // Cylinders are placed by their centre, so the trunk runs from the ground to 0.6 h. The crown
    // reaches down to about 0.38 h and hides its top: at h = 5 the trunk ends at 3 and the crown
    // starts near 1.9.
    m.cylinder(at + Vec3(0, h * 0.3f, 0), 0.28f, h * 0.6f, 6, Axis::Y, TRUNK);
    Color32 leaf = vary(0x3E9A3A, rng);
    float r = h * 0.38f;
    m.blob(at + Vec3(0, h * 0.72f, 0), {r, r * 0.9f, r}, 8, leaf);
    m.blob(at + Vec3(r * 0.5f, h * 0.6f, r * 0.2f), {r * 0.6f, r * 0.55f, r * 0.6f}, 6,
           vary(0x4FAE43, rng));
}

void bush(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    float r = rng.range(0.7f, 1.4f);
    // The blob dips 0.3 r below the ground, so no gap shows underneath.
    m.blob(at + Vec3(0, r * 0.5f, 0), {r * 1.3f, r * 0.8f, r}, 6, vary(0x4C8F35, rng));
}

void fence(MeshAccumulator& m, Vec3 at, float length, ArtRandom& rng) {
    Color32 wood = vary(0xE8E2D2, rng, 0.05f);
    // `at` is the first post and the fence runs towards +z. Posts stand 3 apart and a remainder is
    // dropped: 36 gives 13 posts over the full length, while 10 gives 4 posts over 9.
    int posts = int(length / 3) + 1;
    for (int i = 0; i < posts; ++i)
        m.box(at + Vec3(0, 0.55f, i * 3.0f), {0.15f, 1.1f, 0.15f}, wood);
    float mid = (posts - 1) * 1.5f;
    for (float y : {0.45f, 0.9f})
        m.box(at + Vec3(0, y, mid), {0.08f, 0.12f, (posts - 1) * 3.0f + 0.2f}, wood);
}

void flowers(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    static const uint32_t COLORS[4] = {0xFFE14D, 0xFF6FA8, 0xFFFFFF, 0xB07CFF};
    // One colour is drawn for the whole clump.
    Color32 c = vary(COLORS[rng.below(4)], rng, 0.05f);
    for (int i = 0; i < 5; ++i) {
        Vec3 p = at + Vec3(rng.range(-1.5f, 1.5f), 0.25f, rng.range(-1.5f, 1.5f));
        m.box(p, {0.35f, 0.35f, 0.35f}, c);
    }
}

void cactus(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    Color32 green = vary(0x4E8B3A, rng);
    float h = rng.range(2.5f, 5.0f);
    m.cylinder(at + Vec3(0, h * 0.5f, 0), 0.35f, h, 7, Axis::Y, green);
    m.blob(at + Vec3(0, h, 0), {0.35f, 0.3f, 0.35f}, 6, green);
    for (float s : {-1.0f, 1.0f}) {
        // Each arm is left out on one draw in three, so a cactus has zero, one or two. Skipping
        // also skips the two draws below.
        if (rng.below(3) == 0) continue;
        float y = h * rng.range(0.35f, 0.6f), up = rng.range(0.8f, 1.6f);
        // The box starts 0.15 from the axis, inside the trunk of radius 0.35, so the arm joins it
        // without a gap.
        m.box(at + Vec3(s * 0.6f, y, 0), {0.9f, 0.45f, 0.45f}, green);
        m.cylinder(at + Vec3(s * 1.0f, y + up * 0.5f, 0), 0.25f, up, 6, Axis::Y, green);
    }
}

void rock(MeshAccumulator& m, Vec3 at, float size, ArtRandom& rng) {
    Color32 c = vary(0xA0724E, rng);
    // Sunk by 0.3 of `size`, which leaves 0.9 of it above the ground.
    m.blob(at + Vec3(0, size * 0.3f, 0), {size * rng.range(0.8f, 1.3f), size * 0.6f, size}, 6, c);
}

void mesa(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    Color32 c = vary(0xB86B3F, rng, 0.08f);
    float w = rng.range(10, 18), h = rng.range(8, 16);
    m.cone(at, w, w * 0.8f, h, 9, c);
    // Cones are placed by their base, so the cap sits at height h and its lower radius must equal
    // the top radius of the body.
    m.cone(at + Vec3(0, h, 0), w * 0.8f, w * 0.78f, 0.6f, 9, vary(0xD08A55, rng, 0.05f));
}

void pine(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    float h = rng.range(4.5f, 8.5f);
    Color32 green = vary(0x24533A, rng), snow = hex32(0xF4F8FF);
    m.cylinder(at + Vec3(0, 0.6f, 0), 0.25f, 1.2f, 6, Axis::Y, TRUNK);
    for (int k = 0; k < 3; ++k) {
        // Tiers rise by 0.26 h but are 0.42 h tall, so they overlap by 0.16 h. Their radii shrink
        // from 0.33 h to 0.25 h and 0.17 h.
        float base = 0.9f + k * h * 0.26f, r = h * (0.33f - k * 0.08f);
        m.cone(at + Vec3(0, base, 0), r, 0, h * 0.42f, 7, green);
        // The snow shares the apex of its tier, since 0.25 + 0.17 = 0.42. At its base the green
        // cone has narrowed to about 0.405 r, so 0.42 r keeps the snow just outside it.
        m.cone(at + Vec3(0, base + h * 0.25f, 0), r * 0.42f, 0, h * 0.17f, 7, snow);
    }
}

void snowman(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    Color32 snow = hex32(0xF7FAFF);
    float s = rng.range(0.9f, 1.2f);
    m.blob(at + Vec3(0, 0.7f * s, 0), Vec3(0.75f * s), 8, snow);
    m.blob(at + Vec3(0, 1.7f * s, 0), Vec3(0.5f * s), 8, snow);
    m.box(at + Vec3(0, 1.75f * s, 0.55f * s), {0.1f, 0.1f, 0.4f}, hex32(0xFF8A1E));
    // The hat starts at 2.025 s, below the top of the head at 2.2 s, so it sits over the head.
    m.cylinder(at + Vec3(0, 2.25f * s, 0), 0.35f * s, 0.45f * s, 8, Axis::Y, hex32(0x202020));
}

void palm(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    float h = rng.range(6, 9), lean = rng.range(-1.5f, 1.5f);
    Color32 bark = vary(0x8A6A44, rng, 0.08f);
    Vec3 prev = at;
    const int parts = 4;
    for (int i = 1; i <= parts; ++i) {
        float t = float(i) / parts;
        // Squaring t bends the trunk more towards the top: the offsets are 1/16, 1/4, 9/16 and all
        // of `lean`. After the loop `prev` is the trunk's tip, from which the fronds grow.
        Vec3 p = at + Vec3(lean * t * t, h * t, 0);
        m.limb(prev, p, 0.42f - 0.06f * i, 0.42f - 0.06f * i, bark);
        prev = p;
    }
    Color32 frond = vary(0x3FA34D, rng);
    for (int k = 0; k < 6; ++k) {
        // Six fronds at 60 degree steps, jittered. Each rises 0.3 to its middle, then droops to
        // 1.0 below the tip.
        float a = k * 1.0471976f + rng.range(-0.2f, 0.2f);
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Vec3 mid = prev + dir * 1.6f + Vec3(0, 0.3f, 0);
        Vec3 tip = prev + dir * 3.2f + Vec3(0, -1.0f, 0);
        m.limb(prev, mid, 0.7f, 0.08f, frond);
        m.limb(mid, tip, 0.5f, 0.06f, frond);
    }
    m.blob(prev - Vec3(0, 0.3f, 0), Vec3(0.4f), 5, hex32(0x6B4A2B));
}

void beachHut(MeshAccumulator& m, Vec3 at, bool facesLeft, ArtRandom& rng) {
    static const uint32_t WALLS[4] = {0x4FC3F7, 0xFF8A80, 0xFFE082, 0xA5D6A7};
    Color32 wall = vary(WALLS[rng.below(4)], rng, 0.04f);
    m.box(at + Vec3(0, 1.4f, 0), {3.2f, 2.8f, 3.6f}, wall);
    // The wall face is at 1.6, so a door 0.04 thick centred on 1.61 stands slightly proud and does
    // not flicker against it.
    float door = facesLeft ? -1.61f : 1.61f;
    m.box(at + Vec3(door, 1.0f, 0), {0.04f, 1.9f, 1.0f}, hex32(0x6D4C41));
    MeshAccumulator roof;
    roof.add(engine::MeshBuilder::wedge({0, 0, 0}, {3.8f, 1.2f, 2.2f}, hex32(0xF5F5F5)));
    // One wedge serves both roof halves, the second mirrored in z. They meet at z = 0 and reach
    // 2.2, which is 0.4 beyond the walls.
    m.add(roof.mesh, glm::translate(Mat4(1), at + Vec3(0, 3.4f, 1.1f)));
    m.add(roof.mesh,
          glm::translate(Mat4(1), at + Vec3(0, 3.4f, -1.1f)) * glm::scale(Mat4(1), Vec3(1, 1, -1)));
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.7f, 1.7f}) m.box(at + Vec3(x, 0.15f, z), {0.2f, 0.3f, 0.2f}, TRUNK);
}

void umbrella(MeshAccumulator& m, Vec3 at, ArtRandom& rng) {
    static const uint32_t COLORS[3] = {0xFF5252, 0xFFEB3B, 0x40C4FF};
    m.cylinder(at + Vec3(0, 1.2f, 0), 0.05f, 2.4f, 4, Axis::Y, hex32(0xEEEEEE));
    m.cone(at + Vec3(0, 2.2f, 0), 1.6f, 0, 0.7f, 8, vary(COLORS[rng.below(3)], rng, 0.04f));
    m.box(at + Vec3(1.2f, 0.05f, 0), {0.9f, 0.1f, 1.9f}, hex32(0xFFFFFF));
}

void building(MeshAccumulator& m, Vec3 at, Vec3 size, ArtRandom& rng) {
    static const uint32_t WALLS[5] = {0x8D99AE, 0xB0A89A, 0x6C7A89, 0xC9B79C, 0x9AA5B1};
    Color32 wall = vary(WALLS[rng.below(5)], rng, 0.06f);
    m.box(at + Vec3(0, size.y * 0.5f, 0), size, wall);
    Color32 glass = rng.below(2) ? hex32(0xFFE7A0) : hex32(0x9EC9F0);
    Color32 dark = hex32(0x2F3A4A);
    // Window bands on the faces toward and along the road.
    int floors = std::max(1, int(size.y / 3.2f));
    for (int f = 0; f < floors; ++f) {
        float y = 2.0f + f * 3.2f;
        // Stops the window band from rising above the wall. This happens for heights below 3,
        // where the floor count is forced up to 1.
        if (y + 1 > size.y) break;
        Color32 c = rng.below(4) == 0 ? dark : glass;
        // Two crossed boxes per floor, each 0.04 proud of one pair of walls and narrower than the
        // other pair, put windows on four sides and leave the corners solid.
        m.box(at + Vec3(0, y, 0), {size.x + 0.08f, 1.1f, size.z * 0.86f}, c);
        m.box(at + Vec3(0, y, 0), {size.x * 0.86f, 1.1f, size.z + 0.08f}, c);
    }
    m.box(at + Vec3(0, size.y + 0.3f, 0), {size.x * 0.9f, 0.6f, size.z * 0.9f},
          toColor32(shade(hexColor(0x5A6470), 1)));
}

void streetLamp(MeshAccumulator& m, Vec3 at, float towardX) {
    Color32 pole = hex32(0x3A4048);
    m.cylinder(at + Vec3(0, 3.5f, 0), 0.12f, 7, 6, Axis::Y, pole);
    // `towardX` scales the arm's reach, so it should be exactly 1 or -1.
    m.limb(at + Vec3(0, 6.9f, 0), at + Vec3(towardX * 0.8f, 7.1f, 0), 0.1f, 0.1f, pole);
    m.box(at + Vec3(towardX * 0.8f, 6.95f, 0), {0.5f, 0.18f, 0.3f}, hex32(0xFFF2B0));
}

}  // namespace bendway::art::props
