/*
 * Checks the themes' art: road segments, the cutting of a mesh into pieces, skies, road texture
 * and level pictures. The segment tests run for each pair of theme and variant from segmentCases,
 * join a segment's ground or props with whole, and compare the ends with edge. The test of
 * roadPieces turns meshes into plain lists of triangles, so that the cut can be compared with the
 * uncut mesh however its vertices are numbered. Picture tests rely on single sampled pixels and on
 * columnDifference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/content/MeshBuilder.h"
#include "game/content/art/Themes.h"

using namespace bendway::art;
using engine::Image;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Vec3;

namespace {

using EdgePoint = std::pair<int, int>;

// Vertices on the plane z = zEdge, as rounded (x, y) in millimetres.
std::multiset<EdgePoint> edge(const MeshData& m, float zEdge) {
    // A multiset keeps repeats, so two ends match only if they have the same number of vertices at
    // each point, not just the same outline.
    std::multiset<EdgePoint> out;
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        const Vec3& p = m.positions[i];
        if (std::abs(p.z - zEdge) > 1e-3f) continue;
        // Whole millimetres absorb float noise: 4.50001 and 4.5 both become 4500.
        out.insert({int(std::lround(p.x * 1000)), int(std::lround(p.y * 1000))});
    }
    return out;
}

// Lets bounds, edges and vertex counts be taken over the full ground or scenery, wherever the
// borders between its pieces fall.
MeshData whole(const std::vector<MeshData>& pieces) {
    MeshData m;
    for (const MeshData& piece : pieces) MeshBuilder::append(m, piece);
    return m;
}

struct SegmentCase {
    int theme, variant;
};

class RoadSegmentArt : public testing::TestWithParam<SegmentCase> {};

TEST_P(RoadSegmentArt, SpansTheSegmentWithAFlatDrivableRoad) {
    const RoadSegment& s = roadSegment(GetParam().theme, GetParam().variant);
    const MeshData ground = whole(s.ground), props = whole(s.props);
    for (const MeshData* m : {&s.road, &ground, &props}) {
        // Bounds mean nothing for an empty mesh, so the test stops here if there are no triangles.
        ASSERT_GT(m->triangleCount(), 0u);
        engine::MeshBounds b = MeshBuilder::bounds(*m);
        EXPECT_GE(b.min.z, -SEGMENT_LENGTH / 2 - 1e-3f);
        EXPECT_LE(b.max.z, SEGMENT_LENGTH / 2 + 1e-3f);
    }
    engine::MeshBounds road = MeshBuilder::bounds(s.road);
    // A segment is centred on z = 0 and runs from -200 to 200; reaching both ends exactly is what
    // lets the next one join without a gap.
    EXPECT_FLOAT_EQ(road.min.z, -200);
    EXPECT_FLOAT_EQ(road.max.z, 200);
    EXPECT_FLOAT_EQ(road.min.x, -ROAD_MESH_HALF_WIDTH);
    EXPECT_FLOAT_EQ(road.max.x, ROAD_MESH_HALF_WIDTH);
    for (size_t i = 0; i < s.road.vertexCount(); ++i) {
        EXPECT_EQ(s.road.positions[i].y, 0);
        EXPECT_GT(s.road.normals[i].y, 0.999f);
    }
    engine::MeshBounds groundBounds = MeshBuilder::bounds(ground);
    EXPECT_FLOAT_EQ(groundBounds.min.x, -GROUND_OUTER);
    EXPECT_FLOAT_EQ(groundBounds.max.x, GROUND_OUTER);
    // Nothing but the road itself lies over the drivable part.
    for (const Vec3& p : ground.positions) EXPECT_GE(std::abs(p.x), ROAD_MESH_HALF_WIDTH - 1e-3f);
    // Strictly beyond the limit on either side, which keeps scenery off the road; the failure
    // gives the z where a prop intrudes.
    for (const Vec3& p : props.positions) ASSERT_GT(std::abs(p.x), PROP_MIN_X) << p.z;
}

TEST_P(RoadSegmentArt, SubdividedAlongZForTheWorldBend) {
    const RoadSegment& s = roadSegment(GetParam().theme, GetParam().variant);
    const MeshData ground = whole(s.ground);
    for (const MeshData* m : {&s.road, &ground}) {
        // The set sorts the distinct z values, so walking it gives the gaps between neighbouring
        // rows. Triangles stay straight between their vertices, and a bend can only look smooth if
        // the rows are close: 400 of road at steps of 10 takes at least 41 rows.
        std::set<float> zs;
        for (const Vec3& p : m->positions) zs.insert(p.z);
        float prev = *zs.begin();
        for (float z : zs) {
            EXPECT_LE(z - prev, 10.0f + 1e-3f);
            prev = z;
        }
    }
}

TEST_P(RoadSegmentArt, TilesWithEveryVariantOfItsTheme) {
    const RoadSegment& a = roadSegment(GetParam().theme, GetParam().variant);
    // Includes the variant itself, as it may follow itself. With the parameter running over the
    // variants too, each order of two is tested.
    for (int v = 0; v < SEGMENT_VARIANTS; ++v) {
        const RoadSegment& b = roadSegment(GetParam().theme, v);
        MeshData groundA = whole(a.ground), groundB = whole(b.ground);
        for (auto [front, back] : {std::pair(edge(a.road, 200), edge(b.road, -200)),
                                   std::pair(edge(groundA, 200), edge(groundB, -200))}) {
            // Two empty edges would compare equal, so a missing edge has to be caught separately.
            EXPECT_FALSE(front.empty());
            EXPECT_TRUE(front == back) << "variant " << GetParam().variant << " into " << v;
        }
    }
    // The lane markings repeat a whole number of times per segment.
    for (size_t i = 0; i < a.road.vertexCount(); ++i) {
        // Only vertices at the two ends matter for the join.
        if (std::abs(std::abs(a.road.positions[i].z) - 200) > 1e-3f) continue;
        float v = a.road.uvs[i].y;
        // A whole v at each end lets the repeated texture carry on: from 0 to 20 fits, from 0 to
        // 20.5 would cut the pattern in the middle.
        EXPECT_NEAR(v, std::round(v), 1e-4f);
    }
}

std::vector<SegmentCase> segmentCases() {
    std::vector<SegmentCase> cases;
    for (int t = 0; t < THEME_COUNT; ++t)
        for (int v = 0; v < SEGMENT_VARIANTS; ++v) cases.push_back({t, v});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllSegments, RoadSegmentArt, testing::ValuesIn(segmentCases()));

TEST(RoadSegmentArt, VariantsDifferInTheirScenery) {
    for (int t = 0; t < THEME_COUNT; ++t) {
        // The number of prop vertices stands for the scenery here, so two variants with equal
        // counts are taken as alike.
        std::set<size_t> counts;
        for (int v = 0; v < SEGMENT_VARIANTS; ++v)
            counts.insert(whole(roadSegment(t, v).props).vertexCount());
        EXPECT_EQ(counts.size(), size_t(SEGMENT_VARIANTS)) << themeName(t);
    }
}

// A triangle as its corners' positions, normals, uvs and colours, in order.
using Corners = std::vector<float>;

// Each triangle becomes 36 floats, 12 per corner, with the indices resolved. Two meshes can then
// be compared by content even where their vertices are numbered differently.
std::vector<Corners> triangles(const MeshData& m) {
    std::vector<Corners> out;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        Corners& c = out.emplace_back();
        for (int k = 0; k < 3; ++k) {
            uint32_t v = m.indices[3 * t + k];
            const engine::Color32 col = m.colors[v];
            c.insert(c.end(), {m.positions[v].x, m.positions[v].y, m.positions[v].z,
                               m.normals[v].x, m.normals[v].y, m.normals[v].z, m.uvs[v].x,
                               m.uvs[v].y, float(col.r), float(col.g), float(col.b), float(col.a)});
        }
    }
    return out;
}

// Along the road, right of it, far from it.
using Cell = std::tuple<int, bool, bool>;

// Takes the centre of the bounding box. Adding 200 moves z from -200..200 to 0..400, and a centre
// on a border between rows goes to the later row.
Cell cellOf(Vec3 lo, Vec3 hi) {
    Vec3 c = (lo + hi) * 0.5f;
    int rows = int(SEGMENT_LENGTH / CHUNK_LENGTH);
    // The min keeps a centre at exactly z = 200 in the last row instead of one past it. An x of 0
    // counts as left, and a distance of exactly NEAR_BAND as near.
    return {std::min(int(std::floor((c.z + 200) / CHUNK_LENGTH)), rows - 1), c.x > 0,
            std::abs(c.x) > NEAR_BAND};
}

TEST(RoadPieces, EveryPartOnceAndWholeInThePieceOfItsCentre) {
    // Props across the borders of pieces, then ground whose triangles are parts of their own.
    MeshData m;
    // Running triangle totals: prop i owns the triangles from ends[i - 1] up to ends[i]. Boxes of
    // 12 triangles would give 12, 24, 36.
    std::vector<uint32_t> ends;
    // One on the border of the near band, one on the border of the first two rows, one just short
    // of the segment's end.
    for (Vec3 at : {Vec3(NEAR_BAND, 1, 0), Vec3(-20, 3, -200 + CHUNK_LENGTH), Vec3(-40, 2, 199)}) {
        MeshBuilder::append(m, MeshBuilder::box(at, {6, 6, 6}, engine::Color32{200, 40, 40, 255}));
        ends.push_back(uint32_t(m.triangleCount()));
    }
    // Appended after the last entry in ends, so roadPieces may part these triangles from each
    // other.
    MeshBuilder::append(m, MeshBuilder::plane({0, 0, 0}, {300, 400}, 30, 40, {90, 160, 60, 255}));
    std::vector<MeshData> pieces = roadPieces(m, ends);

    // Equal multisets mean that no triangle was lost, repeated or altered; the order may change.
    std::vector<Corners> all = triangles(m), cut = triangles(whole(pieces));
    EXPECT_TRUE(std::multiset<Corners>(all.begin(), all.end()) ==
                std::multiset<Corners>(cut.begin(), cut.end()));
    // Each piece is one cell: that of its ground triangles, no other piece's.
    std::vector<Cell> cells;
    for (const MeshData& piece : pieces) {
        std::set<Cell> own;
        for (size_t t = 0; t < piece.triangleCount(); ++t) {
            const auto& p = piece.positions;
            const uint32_t* ix = &piece.indices[3 * t];
            Vec3 a = p[ix[0]], b = p[ix[1]], c = p[ix[2]];
            // The ground plane lies at y = 0, so a triangle with all corners there is told apart
            // from the raised sides of the props.
            if (a.y == 0 && b.y == 0 && c.y == 0)
                own.insert(cellOf(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))));
        }
        // Has to stop the test, since the next line reads the only element; it also keeps cells in
        // step with pieces by index.
        ASSERT_EQ(own.size(), 1u);
        cells.push_back(*own.begin());
    }
    EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()).size(), pieces.size());
    // Left or right, near or far, for each row: with chunks of 50, 400 of road would make 8 rows
    // and 32 pieces.
    EXPECT_EQ(pieces.size(), size_t(4 * SEGMENT_LENGTH / CHUNK_LENGTH));
    // A prop lies in one piece, its triangles in their order, in the cell of its centre.
    for (size_t i = 0; i < ends.size(); ++i) {
        std::vector<Corners> prop(all.begin() + (i ? ends[i - 1] : 0), all.begin() + ends[i]);
        int holders = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            std::vector<Corners> in = triangles(pieces[k]);
            // Finds the prop only as an unbroken run of triangles in their first order, so a prop
            // split between pieces is found in none.
            if (std::search(in.begin(), in.end(), prop.begin(), prop.end()) == in.end()) continue;
            ++holders;
            Vec3 lo(prop[0][0], prop[0][1], prop[0][2]), hi = lo;
            for (const Corners& c : prop)
                for (int corner = 0; corner < 3; ++corner) {
                    // Position comes first among a corner's 12 floats, so the corners start at 0,
                    // 12 and 24.
                    Vec3 p(c[12 * corner], c[12 * corner + 1], c[12 * corner + 2]);
                    lo = glm::min(lo, p), hi = glm::max(hi, p);
                }
            EXPECT_EQ(cells[k], cellOf(lo, hi)) << "prop " << i;
        }
        // 0 would mean a prop cut apart, 2 a prop drawn twice.
        EXPECT_EQ(holders, 1) << "prop " << i;
    }
}

// Mean step per colour channel between two columns, row by row, alpha left out.
float columnDifference(const Image& img, int a, int b) {
    float sum = 0;
    for (int y = 0; y < img.height; ++y) {
        engine::Color32 p = img.at(a, y), q = img.at(b, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / (3.0f * img.height);
}

TEST(ThemeArt, NamesRoundTrip) {
    for (int t = 0; t < THEME_COUNT; ++t) EXPECT_EQ(themeIndex(themeName(t)), t);
    EXPECT_EQ(themeIndex("moon"), -1);
    EXPECT_EQ(themeIndex("city"), 4);
}

TEST(ThemeArt, SkiesTileHorizontallyAndDiffer) {
    std::set<std::tuple<int, int, int>> tops;
    for (int t = 0; t < THEME_COUNT; ++t) {
        const Image& sky = skyTexture(t);
        ASSERT_EQ(sky.width, SKY_WIDTH);
        ASSERT_EQ(sky.height, SKY_HEIGHT);
        // The wrap seam is no rougher than neighbouring columns inside.
        float seam = columnDifference(sky, sky.width - 1, 0);
        EXPECT_LT(seam, 6.0f) << themeName(t);
        // And the picture is not blank: the silhouette changes along x.
        float spread = 0;
        // Compares every 64th column with the first; one that differs enough is sufficient.
        for (int x = 0; x < sky.width; x += 64)
            spread = std::max(spread, columnDifference(sky, 0, x));
        EXPECT_GT(spread, 4.0f) << themeName(t);
        // A pixel near the top stands for the sky's colour, which must be unique to the theme.
        engine::Color32 c = sky.at(sky.width / 2, 2);
        tops.insert({c.r, c.g, c.b});
        for (engine::Color32 p : sky.pixels) ASSERT_EQ(p.a, 255);
    }
    EXPECT_EQ(tops.size(), size_t(THEME_COUNT));
}

TEST(ThemeArt, RoadTextureMarksLanesAndEdges) {
    const Image& road = roadTexture(0);
    auto column = [&](float x) {
        // Turns a position across the road into a pixel column: x = 0 gives road.width / 2. The
        // right edge itself would give road.width, one past the last column.
        return int((x + ROAD_MESH_HALF_WIDTH) / (2 * ROAD_MESH_HALF_WIDTH) * road.width);
    };
    auto bright = [&](int px, int py) { return road.at(px, py).r > 200; };
    // One row through a dash and one through a gap: rows 64 and 240 of a texture 256 high.
    int dashRow = road.height / 4, gapRow = road.height * 15 / 16;
    EXPECT_TRUE(bright(column(-8.9f), dashRow));
    EXPECT_TRUE(bright(column(8.9f), gapRow));  // edge lines are solid
    for (float lane : {-4.5f, 0.0f, 4.5f}) {
        EXPECT_TRUE(bright(column(lane), dashRow)) << lane;
        EXPECT_FALSE(bright(column(lane), gapRow)) << lane;  // dashed
    }
    EXPECT_FALSE(bright(column(-2.25f), dashRow));  // lane middle is asphalt
}

TEST(ThemeArt, LevelPicturesExistPerTheme) {
    std::set<std::tuple<int, int, int>> skies;
    for (int t = 0; t < THEME_COUNT; ++t) {
        const Image& pic = levelPicture(t);
        EXPECT_EQ(pic.width, 160);
        EXPECT_EQ(pic.height, 100);
        engine::Color32 c = pic.at(80, 5);
        skies.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(skies.size(), size_t(THEME_COUNT));
}

}  // namespace
