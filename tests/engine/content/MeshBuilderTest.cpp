/*
 * Checks generated meshes against hand-worked counts, bounds and facing directions. A table of
 * shapes feeds one parameterised test, which builds each mesh, checks that its arrays agree in
 * size, then walks vertices and triangles. Facing is judged from geometry: the cross product of
 * two triangle edges must point the same way as the case's outward function and the stored
 * normals. Separate tests cover face colours, texture directions, extrusion along a path, merging
 * and mirrored transforms.
 */
#include "engine/content/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// One row of the shape table. The mesh is built inside the test through a function, so the static
// table holds only the recipe and the expected results.
struct MeshCase {
    const char* name;
    std::function<MeshData()> build;
    size_t vertices;
    size_t triangles;
    Vec3 min, max;
    // Direction a face at this centroid must face to count as outward.
    std::function<Vec3(Vec3)> outward;
};

// Suits solids whose faces all look away from one inner point. The result is not normalised
// because only the sign of its dot product is used.
std::function<Vec3(Vec3)> awayFrom(Vec3 centre) {
    return [centre](Vec3 c) { return c - centre; };
}
// For flat sheets, which have no inside to measure from, one fixed direction serves every
// triangle.
std::function<Vec3(Vec3)> toward(Vec3 dir) {
    return [dir](Vec3) { return dir; };
}

// Clockwise with x to the right and y up: top left, top right, bottom right, bottom left. The
// order decides which side of the extruded walls is outside.
const std::vector<Vec2> SQUARE_CW = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
const std::vector<Vec3> STRAIGHT_Z = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};

const MeshCase MESH_CASES[] = {
    {"box",
     [] {
         // The arguments are centre and full size, so x runs from 1 - 1 = 0 to 1 + 1 = 2.
         return MeshBuilder::box({1, 2, 3}, {2, 4, 6});
     },
     24,
     12,
     {0, 0, 0},
     {2, 4, 6},
     awayFrom({1, 2, 3})},
    // 4 segments: 2 steps per face half-edge, 6 samples per axis per face.
    {"roundedBox",
     [] {
         return MeshBuilder::roundedBox({0, 0, 0}, {2, 2, 2}, 0.25f, 4);
     },
     216,
     300,
     {-1, -1, -1},
     {1, 1, 1},
     awayFrom({0, 0, 0})},
    // Radius of half the side: no flat middle, so the shared sample is not doubled.
    {"roundedBoxFullRadius",
     [] {
         // The radius of 5 is well over the half side of 1, yet the bounds must stay at 1. Five
         // samples per axis give 5 * 5 * 6 = 150 vertices and 4 * 4 * 2 * 6 = 192 triangles.
         return MeshBuilder::roundedBox({0, 0, 0}, {2, 2, 2}, 5, 4);
     },
     150,
     192,
     {-1, -1, -1},
     {1, 1, 1},
     awayFrom({0, 0, 0})},
    {"cylinderY",
     [] {
         // The side takes 2 * (8 + 1) = 18 vertices, the seam being doubled for its uvs, which
         // leaves 10 for each cap. Side and caps have 16 triangles each.
         return MeshBuilder::cylinder({0, 0, 0}, 1, 2, 8);
     },
     38,
     32,
     {-1, -1, -1},
     {1, 1, 1},
     awayFrom({0, 0, 0})},
    {"cylinderXOpen",
     [] {
         // Without caps only 2 * 13 = 26 vertices remain. The outward function drops x because the
         // tube's wall faces away from its axis at y = 1.
         return MeshBuilder::cylinder({0, 1, 0}, 0.5f, 4, 12, Axis::X, false);
     },
     26,
     24,
     {-2, 0.5f, -0.5f},
     {2, 1.5f, 0.5f},
     [](Vec3 c) { return Vec3(0, c.y - 1, c.z); }},
    {"cylinderZ",
     [] {
         return MeshBuilder::cylinder({0, 0, 0}, 1, 2, 4, Axis::Z);
     },
     22,
     16,
     {-1, -1, -1},
     {1, 1, 1},
     awayFrom({0, 0, 0})},
    {"wedge",
     [] {
         // The reference point sits low and toward +z, off the box's centre: a slope running from
         // corner to corner passes through that centre, where the dot product would be 0.
         return MeshBuilder::wedge({0, 0, 0}, {2, 1, 4});
     },
     18,
     8,
     {-1, -0.5f, -2},
     {1, 0.5f, 2},
     awayFrom({0, -0.2f, 0.5f})},
    {"plane",
     [] {
         return MeshBuilder::plane({0, 0, 0}, {4, 2}, 4, 2);
     },
     15,
     16,
     {-2, 0, -1},
     {2, 0, 1},
     toward({0, 1, 0})},
    {"quad",
     [] {
         return MeshBuilder::quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
     },
     4,
     2,
     {0, 0, 0},
     {1, 1, 0},
     toward({0, 0, -1})},
    {"extrudeRoad",
     [] {
         return MeshBuilder::extrude({{-2, 0}, {2, 0}}, STRAIGHT_Z);
     },
     6,
     4,
     {-2, 0, 0},
     {2, 0, 10},
     toward({0, 1, 0})},
    {"extrudeTube",
     [] { return MeshBuilder::extrude(SQUARE_CW, STRAIGHT_Z, {}, {.closedSection = true}); },
     24,
     16,
     {-1, -1, 0},
     {1, 1, 10},
     [](Vec3 c) { return Vec3(c.x, c.y, 0); }},
};

class MeshBuilderCase : public testing::TestWithParam<MeshCase> {};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_P(MeshBuilderCase, CountsBoundsAndOutwardFaces) {
    const MeshCase& c = GetParam();
    MeshData m = c.build();
    EXPECT_EQ(m.vertexCount(), c.vertices);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    // These stop the test on failure because the loops below index every array by vertex and read
    // the indices in threes.
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    ASSERT_EQ(m.colors.size(), m.vertexCount());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    MeshBounds b = MeshBuilder::bounds(m);
    expectNear(b.min, c.min);
    expectNear(b.max, c.max);

    for (size_t i = 0; i < m.vertexCount(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        EXPECT_GE(m.uvs[i].x, -1e-5f);
        EXPECT_LE(m.uvs[i].x, 1 + 1e-5f);
        EXPECT_GE(m.uvs[i].y, -1e-5f);
        EXPECT_LE(m.uvs[i].y, 1 + 1e-5f);
    }
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        uint32_t ia = m.indices[3 * t], ib = m.indices[3 * t + 1], ic = m.indices[3 * t + 2];
        // Checked before the indices are used as subscripts into positions.
        ASSERT_LT(std::max({ia, ib, ic}), m.vertexCount());
        Vec3 a = m.positions[ia], bb = m.positions[ib], cc = m.positions[ic];
        Vec3 g = glm::cross(bb - a, cc - a);  // counter-clockwise front face
        // A triangle with no area has no direction, so the facing checks after it would mean
        // nothing.
        ASSERT_GT(glm::length(g), 1e-7f) << "degenerate triangle " << t;
        Vec3 centroid = (a + bb + cc) / 3.0f;
        EXPECT_GT(glm::dot(g, c.outward(centroid)), 0) << "triangle " << t << " faces inward";
        // A smooth normal may lean away from the flat face, as on a rounded edge, so it need only
        // lie on the same side.
        for (uint32_t v : {ia, ib, ic})
            EXPECT_GT(glm::dot(g, m.normals[v]), 0) << "normal disagrees with winding, tri " << t;
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Builders, MeshBuilderCase, testing::ValuesIn(MESH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, BoxFacesTakeTheirOwnColours) {
    MeshBuilder::FaceColors colors;
    for (int f = 0; f < 6; ++f) colors[f] = Color32{uint8_t(10 * f), 0, 0, 255};
    MeshData m = MeshBuilder::box({0, 0, 0}, {1, 1, 1}, colors);
    // The order is the face index order of FaceColors: +x, -x, +y, -y, +z, -z.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        // An unmatched normal gives 6, one past the end, and the assert then stops the read of
        // colors[6].
        int face = int(std::find(normals, normals + 6, m.normals[i]) - normals);
        ASSERT_LT(face, 6);
        EXPECT_EQ(m.colors[i], colors[face]);
    }
}

// A texture on the back face (seen by a camera behind, looking +z) and on the
// top (seen from above, +z up the picture) reads unmirrored: uv (0,0) is the
// viewer's top-left.
TEST(MeshBuilder, FaceUvsStartTopLeftAsSeenFromOutside) {
    MeshData m = MeshBuilder::box({0, 0, 0}, {2, 2, 2});
    struct Expect {
        Vec3 normal, topLeft, topRight;
    } faces[] = {{{0, 0, -1}, {-1, 1, -1}, {1, 1, -1}}, {{0, 1, 0}, {-1, 1, 1}, {1, 1, 1}}};
    for (const Expect& e : faces) {
        int found = 0;
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            if (m.normals[i] != e.normal) continue;
            if (m.uvs[i] == Vec2(0, 0)) expectNear(m.positions[i], e.topLeft), ++found;
            if (m.uvs[i] == Vec2(1, 0)) expectNear(m.positions[i], e.topRight), ++found;
        }
        // Both corners must have been met; otherwise a mesh without these uvs would pass
        // unchecked.
        EXPECT_EQ(found, 2);
    }
}

TEST(MeshBuilder, ExtrusionUvsRunAlongThePathAndFollowItsTurn) {
    // Along +z: v is distance over uvLength, u goes left to right.
    MeshData road = MeshBuilder::extrude({{-2, 0}, {2, 0}}, STRAIGHT_Z, {}, {.uvLength = 5});
    for (size_t i = 0; i < road.vertexCount(); ++i) {
        EXPECT_NEAR(road.uvs[i].y, road.positions[i].z / 5, 1e-5f);
        EXPECT_NEAR(road.uvs[i].x, road.positions[i].x < 0 ? 0.0f : 1.0f, 1e-5f);
    }
    // Heading +x, the section's right side lies toward -z.
    MeshData east = MeshBuilder::extrude({{0, 0}, {1, 0}}, {{0, 0, 0}, {10, 0, 0}});
    MeshBounds b = MeshBuilder::bounds(east);
    expectNear(b.min, {0, 0, -1});
    expectNear(b.max, {10, 0, 0});
}

TEST(MeshBuilder, MergeOffsetsIndicesAppliesTransformsAndTints) {
    MeshData white = MeshBuilder::box({0, 0, 0}, {1, 1, 1});
    // The scale acts first, then the move: x from -0.5..0.5 becomes -1..1, then 9..11.
    Mat4 moved = glm::scale(glm::translate(Mat4(1), {10, 0, 0}), {2, 2, 2});
    MeshData m = MeshBuilder::merge({{&white, Mat4(1), {1, 0, 0, 1}}, {&white, moved}});
    ASSERT_EQ(m.vertexCount(), 48u);
    ASSERT_EQ(m.triangleCount(), 24u);
    // The second box's 36 indices follow the first's 36 and are raised by its 24 vertices, so
    // index 0 becomes 24.
    for (size_t i = 0; i < 36; ++i) EXPECT_EQ(m.indices[36 + i], white.indices[i] + 24);
    EXPECT_EQ(m.colors[0], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(m.colors[24], (Color32{255, 255, 255, 255}));
    MeshBounds b = MeshBuilder::bounds(m);
    expectNear(b.min, {-0.5f, -1, -1});
    expectNear(b.max, {11, 1, 1});
}

TEST(MeshBuilder, MirroredTransformKeepsFacesOutward) {
    // A scale of -1 on one axis reverses each triangle's winding, so the index order has to be
    // turned back for faces to stay outward. The uneven z scale also tests that the slope's
    // normals are tilted correctly and brought back to length 1.
    MeshData m = MeshBuilder::transformed(MeshBuilder::wedge({1, 0, 0}, {2, 1, 4}),
                                          glm::scale(Mat4(1), {-1, 1, 3}));
    Vec3 centre{-1, -0.2f, 1.5f};  // inside: (1, -0.2, 0.5) before the transform
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        Vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
             c = m.positions[m.indices[3 * t + 2]];
        Vec3 g = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(g, (a + b + c) / 3.0f - centre), 0) << "triangle " << t;
        EXPECT_GT(glm::dot(g, m.normals[m.indices[3 * t]]), 0) << "triangle " << t;
        EXPECT_NEAR(glm::length(m.normals[m.indices[3 * t]]), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
