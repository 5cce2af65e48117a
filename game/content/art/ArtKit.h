// Small shared helpers for building the game's art: colours, limbs between
// two points, and a mesh accumulator that places primitives with a transform.
#pragma once

#include <cstdint>

#include "engine/content/MeshBuilder.h"
#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace bendway::art {

using engine::Color;
using engine::Color32;
using engine::MeshData;
using engine::Vec2;
using engine::Vec3;

// 0xRRGGBB as 8-bit vertex colour.
constexpr Color32 hex32(uint32_t rgb, unsigned char a = 255) {
    return {(unsigned char)(rgb >> 16), (unsigned char)(rgb >> 8), (unsigned char)rgb, a};
}
constexpr Color hexColor(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
Color32 toColor32(Color c);
Color shade(Color c, float factor);  // multiplies rgb, keeps alpha
Color mixColor(Color a, Color b, float t);

// Deterministic pseudo-random numbers for scenery placement.
class ArtRandom {
  public:
    explicit ArtRandom(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float range(float lo, float hi);  // uniform in [lo, hi)
    int below(int n);                 // 0..n-1

  private:
    uint32_t state;
};

// Appends primitives to one mesh; everything goes through `append` so a
// finished part is a single draw.
struct MeshAccumulator {
    MeshData mesh;
    // For a stand-in seen from far away: rounded boxes go square and round
    // shapes take about half their segments, an even number, at least
    // FAR_MIN_SEGMENTS.
    bool far = false;
    static constexpr int FAR_MIN_SEGMENTS = 6;

    void add(const MeshData& part, const engine::Mat4& transform = engine::Mat4(1.0f));
    void box(Vec3 centre, Vec3 size, Color32 c);
    void roundedBox(Vec3 centre, Vec3 size, float radius, Color32 c, int segments = 2);
    void cylinder(Vec3 centre, float radius, float height, int segments, engine::Axis axis,
                  Color32 c);
    // A box of the given cross-section whose long axis runs from a to b.
    void limb(Vec3 a, Vec3 b, float thickX, float thickZ, Color32 c);
    // A tapering cylinder (cone when top radius is 0) standing on `base` along +y.
    void cone(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
              Color32 c);
    // Rough ball made of a low-poly cylinder stack; good enough for foliage.
    void blob(Vec3 centre, Vec3 radii, int segments, Color32 c);

  private:
    int segmentsFor(int segments) const;
};

// Makes room for more vertices and indices, growing the arrays geometrically.
void reserveFor(MeshData& mesh, size_t vertices, size_t indices);

// Squeezes every UV of the mesh into the rectangle (u0, v0)-(u1, v1).
void remapUvs(MeshData& mesh, float u0, float v0, float u1, float v1);
// Sets every UV to one point: the mesh samples a single texel area.
void flatUv(MeshData& mesh, Vec2 uv);

}  // namespace bendway::art
