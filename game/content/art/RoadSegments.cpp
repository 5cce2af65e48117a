// Road segments of every theme: textured road, kerbs, shoulders, ground and
// the roadside scenery of each variant.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/MeshBuilder.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"
#include "game/content/art/Props.h"
#include "game/content/art/Themes.h"

namespace bendway::art {

using engine::MeshBuilder;

namespace {

// A segment is centred on z = 0 and runs from -HALF to HALF.
constexpr float HALF = SEGMENT_LENGTH / 2;
// Must divide SEGMENT_LENGTH exactly, or the ground grid would end short of the join.
constexpr float Z_STEP = 10;
constexpr float TAU = 6.2831853f;
constexpr float KERB_HEIGHT = 0.12f;
constexpr float KERB_BLOCK = 4;  // 100 blocks per segment, so the colours alternate across joins

// `ground` fades into `far` with distance from the shoulder.
struct GroundStyle {
    uint32_t kerbA, kerbB, shoulder, ground, far;
};

// The row number is the theme number and must agree with the cases in buildProps.
const GroundStyle STYLES[THEME_COUNT] = {
    {0xD83A2E, 0xF4F4F4, 0x7BBF5A, 0x5DAA45, 0x4E9A3E},
    {0xD8552E, 0xF4EEE0, 0xD6B27A, 0xE0B672, 0xD4A262},
    {0x2E6FD8, 0xF4F8FF, 0xE3EBF4, 0xEEF3F8, 0xE2EAF4},
    {0xD83A2E, 0xF4F4F4, 0xE8D6A0, 0xEBD9A6, 0xE2CC92},
    {0xF2C230, 0x2C2C2C, 0xA3A7AD, 0x6E737A, 0x5E636A},
};

// Tone variation that repeats every segment length along z, so every
// variant meets every other with the same colours at the joins.
float toneAt(float x, float z) {
    // 3 and 7 are whole numbers of waves per segment, so both ends get the same tone; a fraction
    // here would show a seam. The terms in x just shift the phase. The result stays between 0.9
    // and 1.1.
    float w = TAU / SEGMENT_LENGTH;
    return 1 + 0.06f * std::sin(3 * w * z + x * 0.11f) + 0.04f * std::sin(7 * w * z - x * 0.05f);
}

Color groundTone(int theme, float x, float z) {
    const GroundStyle& s = STYLES[theme];
    float ax = std::abs(x);
    // The blend is 0 at SHOULDER_OUTER and complete 100 metres further out.
    Color c = mixColor(hexColor(s.ground), hexColor(s.far),
                       std::clamp((ax - SHOULDER_OUTER) / 100, 0.0f, 1.0f));
    if (theme == 3 && x > 0) {  // the sea opens on the right of the coast road
        // Colours are sampled per vertex, and buildGround has stations at 45 and 62 here. The
        // first is still all sand and the second all sea, so the shoreline fades between them.
        c = mixColor(c, hexColor(0x2A86C4), std::clamp((x - 50) / 12, 0.0f, 1.0f));
        // Doubling z keeps whole waves per segment (6 and 14), so the sea also matches at the
        // joins.
        if (x > 62) return shade(hexColor(0x2A86C4), toneAt(x, z * 2));
    }
    return shade(c, toneAt(x, z));
}

// Horizontal grid at y = 0 over the x stations, one row per Z_STEP.
void grid(MeshData& m, const std::vector<float>& xs, auto color) {
    // Indices are offset by the vertices already present, so a grid can be appended to a mesh in
    // use.
    uint32_t first = uint32_t(m.positions.size());
    int rows = int(SEGMENT_LENGTH / Z_STEP);
    uint32_t cols = uint32_t(xs.size());
    for (int j = 0; j <= rows; ++j) {
        float z = -HALF + j * Z_STEP;
        for (float x : xs) {
            m.positions.push_back({x, 0, z});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back({x / 10, z / 10});
            m.colors.push_back(toColor32(color(x, z)));
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (uint32_t i = 0; i + 1 < cols; ++i) {
            // `b` lies one row further along z from `a`, `d` one station further in x, and `c` is
            // the corner opposite `a`.
            uint32_t a = first + j * cols + i, b = a + cols, c = b + 1, d = a + 1;
            // The left side passes mirrored, falling stations. Without the swapped order its
            // triangles would face down.
            bool rising = xs[i + 1] > xs[i];
            if (rising)
                m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
            else
                m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    }
}

// Kerb blocks of the right side: top, road-facing side and outer side.
MeshData buildKerb(const GroundStyle& s) {
    MeshData m;
    const float xi = ROAD_MESH_HALF_WIDTH, xo = KERB_OUTER, y = KERB_HEIGHT;
    for (int k = 0; k < int(SEGMENT_LENGTH / KERB_BLOCK); ++k) {
        float z0 = -HALF + k * KERB_BLOCK, z1 = z0 + KERB_BLOCK;
        Color32 c = hex32(k % 2 ? s.kerbB : s.kerbA);
        MeshBuilder::append(m, MeshBuilder::quad({xi, y, z0}, {xi, y, z1}, {xo, y, z1}, {xo, y, z0}, c));
        // The two sides list their corners in opposite directions, so this one faces the road and
        // the next one faces away from it.
        MeshBuilder::append(m, MeshBuilder::quad({xi, 0, z0}, {xi, 0, z1}, {xi, y, z1}, {xi, y, z0}, c));
        MeshBuilder::append(m, MeshBuilder::quad({xo, 0, z0}, {xo, y, z0}, {xo, y, z1}, {xo, 0, z1}, c));
    }
    return m;
}

MeshData buildGround(int theme) {
    const GroundStyle& s = STYLES[theme];
    MeshData m;
    MeshData kerb = buildKerb(s);
    MeshBuilder::append(m, kerb);
    // The mirror keeps the faces outward: append flips the winding.
    MeshBuilder::append(m, kerb, glm::scale(engine::Mat4(1), Vec3(-1, 1, 1)));
    Color shoulder = hexColor(s.shoulder);
    for (float side : {-1.0f, 1.0f}) {
        // Stations spread out with distance, as detail matters less there. The vertex at
        // SHOULDER_OUTER still takes the shoulder colour, so the change to ground happens between
        // it and 20. Both sides start at KERB_OUTER, leaving the middle to the road and kerbs.
        std::vector<float> xs = {KERB_OUTER, SHOULDER_OUTER, 20, 30, 45, 62, 80, 110, GROUND_OUTER};
        for (float& x : xs) x *= side;
        grid(m, xs, [&](float x, float z) {
            return std::abs(x) <= SHOULDER_OUTER ? shade(shoulder, toneAt(x, z))
                                                 : groundTone(theme, x, z);
        });
    }
    return m;
}

MeshData buildRoad() {
    std::vector<Vec3> path;
    // The small allowance keeps the last point at HALF even if the running sum drifts slightly
    // above it; losing it would leave a gap of one step before the next segment.
    for (float z = -HALF; z <= HALF + 0.01f; z += Z_STEP) path.push_back({0, 0, z});
    return MeshBuilder::extrude({{-ROAD_MESH_HALF_WIDTH, 0}, {ROAD_MESH_HALF_WIDTH, 0}}, path,
                                Color32{}, {.uvLength = ROAD_TEXTURE_REPEAT});
}

// Scenery as it is placed; each prop stays whole when the segment is cut.
struct Scenery {
    MeshAccumulator mesh;
    std::vector<uint32_t> ends;  // one past each prop's last triangle
    // Call this after each prop. Without it, the prop's triangles would join the next prop's
    // range, or be split up one by one if it was the last. Calling it when nothing was added does
    // no harm, as roadPieces skips empty ranges.
    void endProp() { ends.push_back(uint32_t(mesh.mesh.triangleCount())); }
};

// Walks each side of the road placing a prop every `spacing` metres (jittered).
template <class Place>
void scatter(Scenery& s, ArtRandom& rng, float xMin, float xMax, float spacing, float margin,
             Place place) {
    for (float side : {-1.0f, 1.0f}) {
        // `margin` keeps prop origins away from the segment ends; it must allow for the size of
        // the prop, which extends beyond its origin.
        float z = -HALF + margin + rng.range(0, spacing);
        while (z < HALF - margin) {
            place(Vec3(side * rng.range(xMin, xMax), 0, z), side);
            s.endProp();
            // The step varies from 0.6 to 1.4 of the spacing, so 16 gives 9.6 to 22.4. `spacing`
            // must be positive or the loop would not end.
            z += spacing * rng.range(0.6f, 1.4f);
        }
    }
}

std::vector<MeshData> buildProps(int theme, int variant) {
    namespace p = props;
    Scenery s;
    MeshAccumulator& m = s.mesh;
    // The seed depends on theme and variant alone, so a pair gets the same scenery whenever it is
    // built. Theme 2, variant 1 gives 62 + 7 + 1 = 70.
    ArtRandom rng(uint32_t(theme * 31 + variant * 7 + 1));
    switch (theme) {
        case 0:  // meadow
            if (variant == 0) {
                scatter(s, rng, 16, 30, 16, 6, [&](Vec3 at, float) { p::tree(m, at, rng); });
                scatter(s, rng, 15, 22, 22, 4, [&](Vec3 at, float) { p::bush(m, at, rng); });
                scatter(s, rng, 40, 120, 30, 6, [&](Vec3 at, float) { p::tree(m, at, rng); });
            } else if (variant == 1) {
                for (float side : {-1.0f, 1.0f})
                    for (float z = -180; z < 170; z += 60) {
                        // A fence runs forward from its z, so runs of 36 every 60 leave openings
                        // of 24. The last starts at 120 and ends at 156, inside the segment.
                        p::fence(m, {side * 15.5f, 0, z}, 36, rng);
                        s.endProp();
                    }
                scatter(s, rng, 18, 40, 14, 4, [&](Vec3 at, float) { p::flowers(m, at, rng); });
                scatter(s, rng, 24, 60, 28, 6, [&](Vec3 at, float) { p::bush(m, at, rng); });
                scatter(s, rng, 60, 130, 40, 6, [&](Vec3 at, float) { p::tree(m, at, rng); });
            } else {
                // Trees on the left; on the right one spot in three gets flowers and the rest stay
                // empty.
                scatter(s, rng, 16, 45, 9, 6, [&](Vec3 at, float side) {
                    if (side < 0)
                        p::tree(m, at, rng);
                    else if (rng.below(3) == 0)
                        p::flowers(m, at, rng);
                });
                scatter(s, rng, 50, 130, 22, 6, [&](Vec3 at, float) { p::tree(m, at, rng); });
            }
            break;
        case 1:  // desert
            if (variant == 0) {
                scatter(s, rng, 15, 35, 18, 5, [&](Vec3 at, float) { p::cactus(m, at, rng); });
                scatter(s, rng, 16, 50, 20, 4,
                        [&](Vec3 at, float) { p::rock(m, at, rng.range(0.6f, 1.5f), rng); });
            } else if (variant == 1) {
                // The wide margin fits the mesas, whose base radius goes up to 18: an origin at
                // 175 reaches 193, still short of the end at 200.
                scatter(s, rng, 70, 120, 90, 25, [&](Vec3 at, float) { p::mesa(m, at, rng); });
                scatter(s, rng, 16, 40, 16, 4,
                        [&](Vec3 at, float) { p::rock(m, at, rng.range(0.5f, 2.2f), rng); });
                scatter(s, rng, 20, 40, 45, 5, [&](Vec3 at, float) { p::cactus(m, at, rng); });
            } else {
                scatter(s, rng, 15, 28, 11, 5, [&](Vec3 at, float) { p::cactus(m, at, rng); });
                scatter(s, rng, 30, 90, 35, 6,
                        [&](Vec3 at, float) { p::rock(m, at, rng.range(1.5f, 4), rng); });
            }
            break;
        case 2:  // snow
            if (variant == 0) {
                scatter(s, rng, 15.5f, 30, 10, 5, [&](Vec3 at, float) { p::pine(m, at, rng); });
                scatter(s, rng, 35, 120, 22, 5, [&](Vec3 at, float) { p::pine(m, at, rng); });
            } else if (variant == 1) {
                scatter(s, rng, 16, 40, 18, 5, [&](Vec3 at, float) { p::pine(m, at, rng); });
                scatter(s, rng, 15, 22, 70, 5, [&](Vec3 at, float) { p::snowman(m, at, rng); });
            } else {
                scatter(s, rng, 16, 30, 24, 4,
                        [&](Vec3 at, float) { p::rock(m, at, rng.range(0.8f, 2), rng); });
                scatter(s, rng, 30, 110, 12, 5, [&](Vec3 at, float) { p::pine(m, at, rng); });
            }
            break;
        case 3:  // coast: beach and sea on the right
            // Variant 1 has a wider, denser belt of palms and no huts. Variant 2 leaves the right
            // side without palms, open for its huts and umbrellas.
            scatter(s, rng, 18, variant == 1 ? 40 : 26, variant == 1 ? 12 : 20, 5,
                    [&](Vec3 at, float side) {
                        if (side < 0 || variant != 2) p::palm(m, at, rng);
                    });
            if (variant != 1) {
                for (float z = -170; z < 175; z += variant == 0 ? 55.0f : 40.0f) {
                    // Huts stand on the right at 22 to 32 and face left, towards the road.
                    // Umbrellas go beyond them at 36 to 46, short of the water that begins to
                    // blend in at 50.
                    p::beachHut(m, {rng.range(22, 32), 0, z}, true, rng);
                    s.endProp();
                }
                for (float z = -185; z < 190; z += 26) {
                    p::umbrella(m, {rng.range(36, 46), 0, z}, rng);
                    s.endProp();
                }
            }
            // The outer palms are for the left side, since the sea lies at these distances on the
            // right.
            scatter(s, rng, 40, 110, 30, 5, [&](Vec3 at, float side) {
                if (side < 0) p::palm(m, at, rng);
            });
            break;
        default: {  // city
            for (float side : {-1.0f, 1.0f}) {
                float z = -HALF + 1;
                while (z < HALF - 8) {
                    float depth = rng.range(10, 22), front = rng.range(10, 26);
                    float height = variant == 2 ? rng.range(6, 14) : rng.range(12, 48);
                    // Cuts the last plot so that it ends 1 metre before the join. The loop stops 8
                    // metres early, so more than 7 metres of front remain.
                    front = std::min(front, HALF - 1 - z);
                    // The random draw happens in variant 1 alone, because the first test
                    // short-circuits it.
                    bool park = variant == 1 && rng.below(4) == 0;
                    if (park) {
                        p::tree(m, {side * 22, 0, z + front / 2}, rng);
                    } else if (front > 6) {
                        // Adding half the depth puts the road-facing wall at 18 for any depth: a
                        // building 10 deep is centred at 23 and spans 18 to 28.
                        float x = side * (18 + depth / 2);
                        p::building(m, {x, 0, z + front / 2}, {depth, height, front - 1}, rng);
                    }
                    s.endProp();
                    z += front + rng.range(1, 4);
                }
                // Lamps stand from -180 to 180, 20 metres from both ends, so the spacing of 40
                // carries on across a join.
                for (float lz = -180; lz < 190; lz += 40) {
                    p::streetLamp(m, {side * 13.3f, 0, lz}, -side);
                    s.endProp();
                }
                // Tall blocks behind the street row, which reaches 40 at most. Their spacing of 80
                // also continues across a join, from 160 to -160 in the next segment.
                for (float z2 = -160; z2 < 170; z2 += 80) {
                    p::building(m, {side * rng.range(60, 110), 0, z2}, {20, rng.range(30, 70), 20},
                                rng);
                    s.endProp();
                }
            }
            break;
        }
    }
    // Passing the ends keeps each prop in one piece.
    return roadPieces(m.mesh, s.ends);
}

// Keyed by theme alone, as the ground does not depend on the variant.
ArtCache<int, std::vector<MeshData>> grounds;
ArtCache<int, RoadSegment> segments;

RoadSegment buildSegment(int theme, int variant) {
    // The road stays one mesh. The ground is passed without prop ends and is therefore split
    // triangle by triangle.
    return {buildRoad(), grounds.get(theme, [&] { return roadPieces(buildGround(theme)); }),
            buildProps(theme, variant)};
}

}  // namespace

// Splits a mesh into cells along z and across x. Ranges marked by `ends` move as one, and
// triangles after the last end are placed singly. Vertices are then copied into the mesh of each
// cell that uses them. `ends` must be in rising order and count triangles, not indices.
std::vector<MeshData> roadPieces(const MeshData& whole, const std::vector<uint32_t>& ends) {
    constexpr int along = int(SEGMENT_LENGTH / CHUNK_LENGTH);
    const auto& p = whole.positions;
    const auto& ix = whole.indices;
    // Triangle ranges in their cell, in the order of the whole mesh.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> cells(along * 4);
    auto place = [&](uint32_t first, uint32_t last) {
        // Needs a range with at least one triangle, since it starts from the first vertex. The
        // centre of the bounding box decides the cell, so a large prop may extend into its
        // neighbours.
        Vec3 lo = p[ix[3 * first]], hi = lo;
        for (uint32_t i = 3 * first; i < 3 * last; ++i) {
            lo = glm::min(lo, p[ix[i]]);
            hi = glm::max(hi, p[ix[i]]);
        }
        Vec3 c = (lo + hi) * 0.5f;
        // The clamp puts a centre lying exactly on the far end, which would give row `along`, into
        // the last row.
        int row = std::clamp(int(std::floor((c.z + HALF) / CHUNK_LENGTH)), 0, along - 1);
        // 0 is left near, 1 left far, 2 right near and 3 right far; a centre at x = 0 counts as
        // left.
        int across = (c.x > 0 ? 2 : 0) + (std::abs(c.x) > NEAR_BAND ? 1 : 0);
        cells[size_t(row) * 4 + across].push_back({first, last});
    };
    uint32_t first = 0;
    for (uint32_t end : ends) {
        if (end > first) place(first, end);
        first = end;
    }
    for (; first < whole.triangleCount(); ++first) place(first, first + 1);

    std::vector<MeshData> out;
    // `owner` records the cell that last copied a vertex and `slot` its index there. One entry per
    // vertex is enough because cells are handled one after another: a vertex shared by cells 0 and
    // 4 is copied for 0, then again when 4 finds another owner. ~0u means not copied yet.
    std::vector<uint32_t> slot(whole.vertexCount()), owner(whole.vertexCount(), ~0u);
    for (uint32_t cell = 0; cell < cells.size(); ++cell) {
        // Empty cells produce no mesh, so a position in the result does not tell which cell it
        // came from.
        if (cells[cell].empty()) continue;
        MeshData& m = out.emplace_back();
        for (auto [from, to] : cells[cell])
            for (uint32_t i = 3 * from; i < 3 * to; ++i) {
                uint32_t v = ix[i];
                if (owner[v] != cell) {
                    owner[v] = cell;
                    slot[v] = uint32_t(m.positions.size());
                    m.positions.push_back(p[v]);
                    m.normals.push_back(whole.normals[v]);
                    m.uvs.push_back(whole.uvs[v]);
                    m.colors.push_back(whole.colors[v]);
                }
                m.indices.push_back(slot[v]);
            }
    }
    return out;
}

const RoadSegment& roadSegment(int theme, int variant) {
    int t = std::clamp(theme, 0, THEME_COUNT - 1);
    // Variants wrap in both directions, so -1 is the last one, while themes are clamped to the
    // nearest valid number.
    int v = ((variant % SEGMENT_VARIANTS) + SEGMENT_VARIANTS) % SEGMENT_VARIANTS;
    // The key has room for ten variants per theme: theme 3, variant 2 is 32. More variants would
    // make keys of neighbouring themes collide.
    return segments.get(t * 10 + v, [&] { return buildSegment(t, v); });
}

}  // namespace bendway::art
