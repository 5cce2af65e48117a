/*
 * Builds coloured primitives into one growing mesh, with colour and random-number helpers beside
 * them. Boxes, cylinders and limbs are made as separate parts and merged through add, while cone
 * and blob write straight into the mesh and index from its current size. The far flag lowers the
 * detail before a shape is built.
 */
#include "game/content/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bendway::art {

using engine::Mat4;
using engine::MeshBuilder;

namespace {
constexpr float PI = 3.14159265358979f;

}  // namespace

// Halves the count and rounds an odd half up to even: 16 gives 8, 14 gives 8, 12 gives 6. The
// outer min keeps a small request from being raised, so 5 stays 5.
int MeshAccumulator::segmentsFor(int segments) const {
    if (!far) return segments;
    return std::min(segments, std::max(FAR_MIN_SEGMENTS, (segments / 2 + 1) & ~1));
}

// Clamps first because a value outside 0..1 would not fit a byte; the added 0.5 rounds to nearest,
// so 0.5 becomes 128.
Color32 toColor32(Color c) {
    auto b = [](float v) { return (unsigned char)(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// t is not clamped: outside 0..1 the result runs past a or b.
Color mixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Each draw moves the state on, so a repeatable result needs the same seed and the same order of
// calls.
uint32_t ArtRandom::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float ArtRandom::range(float lo, float hi) {
    // The top 24 bits fit a float exactly, and scaling by 2^-24 keeps the fraction below 1.
    return lo + (hi - lo) * float(next() >> 8) * (1.0f / 16777216.0f);
}

int ArtRandom::below(int n) {
    // For n of 0 or less this returns 0 without advancing the state.
    return n > 0 ? int(next() % uint32_t(n)) : 0;
}

void reserveFor(MeshData& m, size_t vertices, size_t indices) {
    auto grow = [](auto& v, size_t extra) {
        // Reserving only the exact need would reallocate for nearly every small part. With
        // capacity 100, size 90 and 20 extra, this reserves 200 rather than 110.
        if (v.size() + extra > v.capacity())
            v.reserve(std::max(v.capacity() * 2, v.size() + extra));
    };
    grow(m.positions, vertices);
    grow(m.normals, vertices);
    grow(m.uvs, vertices);
    grow(m.colors, vertices);
    grow(m.indices, indices);
}

void MeshAccumulator::add(const MeshData& part, const Mat4& transform) {
    MeshBuilder::append(mesh, part, transform);
}

void MeshAccumulator::box(Vec3 centre, Vec3 size, Color32 c) {
    add(MeshBuilder::box(centre, size, c));
}

void MeshAccumulator::roundedBox(Vec3 centre, Vec3 size, float radius, Color32 c, int segments) {
    if (far) return box(centre, size, c);
    add(MeshBuilder::roundedBox(centre, size, radius, segments, c));
}

void MeshAccumulator::cylinder(Vec3 centre, float radius, float height, int segments,
                               engine::Axis axis, Color32 c) {
    add(MeshBuilder::cylinder(centre, radius, height, segmentsFor(segments), axis, true, c));
}

void MeshAccumulator::limb(Vec3 a, Vec3 b, float thickX, float thickZ, Color32 c) {
    Vec3 d = b - a;
    float len = glm::length(d);
    // Coinciding ends have no direction, and dividing by len would give unusable axes, so nothing
    // is added.
    if (len < 1e-5f) return;
    Vec3 y = d / len;
    // The reference axis must not be nearly parallel to the limb, or the cross product would
    // shrink to zero. A limb straight up gets ref +x, which leaves thickX along x and thickZ along
    // z.
    Vec3 ref = std::abs(y.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    Vec3 z = glm::normalize(glm::cross(ref, y));
    Vec3 x = glm::cross(y, z);
    Mat4 t(1.0f);
    t[0] = engine::Vec4(x, 0);
    t[1] = engine::Vec4(y, 0);
    t[2] = engine::Vec4(z, 0);
    t[3] = engine::Vec4((a + b) * 0.5f, 1);
    add(MeshBuilder::box({0, 0, 0}, {thickX, len, thickZ}, c), t);
}

void MeshAccumulator::cone(Vec3 base, float r0, float r1, float h, int segments, Color32 c) {
    segments = std::max(3, segmentsFor(segments));
    MeshData& m = mesh;
    reserveFor(m, size_t(segments + 1) * 2 + 1, size_t(segments) * 9);
    // The upward part of the side normal: with r0 1, r1 0 and h 2 it is 0.5, and (1, 0.5) is
    // perpendicular to the side's direction (-1, 2).
    float slope = (r0 - r1) / std::max(h, 1e-5f);
    uint32_t first = uint32_t(m.positions.size());
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam. Bottom vertices sit at first + 2i, top
    // ones right after them.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * PI * i / segments;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
        float u = float(i) / segments;
        MeshBuilder::vertex(m, base + dir * r0, n, {u, 1}, c);
        MeshBuilder::vertex(m, base + dir * r1 + Vec3(0, h, 0), n, {u, 0}, c);
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = first + 2 * i;
        Vec3 ref = m.normals[a] + m.normals[a + 2];
        MeshBuilder::triangle(m, a, a + 2, a + 1, ref);
        // With a top radius of 0 both top vertices coincide, and this triangle would have no area.
        if (r1 > 0) MeshBuilder::triangle(m, a + 1, a + 2, a + 3, ref);
    }
    uint32_t centre = MeshBuilder::vertex(m, base, {0, -1, 0}, {0.5f, 0.5f}, c);
    for (int i = 0; i < segments; ++i) {
        uint32_t a = first + 2 * i;
        MeshBuilder::triangle(m, centre, a, a + 2, {0, -1, 0});
    }
}

void MeshAccumulator::blob(Vec3 centre, Vec3 radii, int segments, Color32 c) {
    segments = std::max(4, segmentsFor(segments));
    int rings = std::max(2, segments / 2);
    MeshData& m = mesh;
    reserveFor(m, size_t(rings + 1) * (segments + 1), size_t(rings) * segments * 6);
    uint32_t first = uint32_t(m.positions.size());
    for (int j = 0; j <= rings; ++j) {
        float phi = PI * j / rings;
        for (int i = 0; i <= segments; ++i) {
            float th = 2 * PI * i / segments;
            Vec3 unit{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            // Dividing by the radii gives the true normal of a stretched ball; unit alone would be
            // right only for equal radii. No radius may be 0.
            Vec3 n = glm::normalize(unit / radii);
            MeshBuilder::vertex(m, centre + unit * radii, n, {float(i) / segments, float(j) / rings}, c);
        }
    }
    uint32_t cols = uint32_t(segments + 1);
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            uint32_t a = first + j * cols + i, b = a + 1, d = a + cols, e = d + 1;
            Vec3 ref = m.positions[a] + m.positions[e] - 2.0f * centre;
            // At the poles a whole ring falls on one point, so the first and last rows take one
            // triangle per segment. With 8 segments and 4 rings that makes 48 triangles instead of
            // 64.
            if (j > 0) MeshBuilder::triangle(m, a, b, e, ref);
            if (j + 1 < rings) MeshBuilder::triangle(m, a, e, d, ref);
        }
    }
}

// Rewrites the whole mesh, so apply it to a part before merging that part with others. It expects
// UVs in 0..1; larger ones land outside the rectangle.
void remapUvs(MeshData& mesh, float u0, float v0, float u1, float v1) {
    for (Vec2& uv : mesh.uvs) uv = {u0 + (u1 - u0) * uv.x, v0 + (v1 - v0) * uv.y};
}

void flatUv(MeshData& mesh, Vec2 uv) {
    std::fill(mesh.uvs.begin(), mesh.uvs.end(), uv);
}

}  // namespace bendway::art
