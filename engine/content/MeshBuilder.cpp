/*
 * Generates triangle meshes for basic shapes and combines existing meshes under transforms and
 * tints. Shapes compute positions, normals and UVs, add them through vertex(), and let triangle()
 * choose the winding from an outward direction, so the generators need not order corners by hand.
 * Flat shapes go through pushFlatFace(), curved or gridded ones through pushQuad(). append() is
 * the base of merge() and transformed(); it copies indices directly and corrects the winding
 * itself. Position, normal, UV and colour arrays grow together, one entry per vertex, since a
 * single index addresses all four.
 */
#include "engine/content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float EPS = 1e-6f;

// "Up" of a face as a viewer in front of it sees it; tops and bottoms use +z.
Vec3 faceUp(Vec3 n) {
    // Close to vertical, the projection of +y below shrinks towards zero length and could not be
    // normalised reliably.
    if (std::abs(n.y) > 0.999f) return {0, 0, 1};
    Vec3 up = Vec3(0, 1, 0) - n * n.y;
    return glm::normalize(up);
}

// Screen-right of a viewer looking at the face from outside, with x to the
// right when looking along +z.
Vec3 faceRight(Vec3 n, Vec3 up) {
    // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0). Swapping the operands would
    // mirror the UVs of flat faces.
    return glm::cross(n, up);
}


// Quad a-b-c-d around its perimeter, split along a-c.
void pushQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The summed vertex normals serve only as a direction for the winding test, so their length
    // does not matter. The vertices must already have their normals.
    Vec3 ref = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
    MeshBuilder::triangle(m, a, b, c, ref);
    MeshBuilder::triangle(m, a, c, d, ref);
}

// A flat convex polygon (corners in perimeter order) with outward normal n and
// face-planar UVs.
void pushFlatFace(MeshData& m, const Vec3* pts, int count, Vec3 n, Color32 color) {
    Vec3 up = faceUp(n);
    Vec3 right = faceRight(n, up);
    float minR = 1e30f, maxR = -1e30f, minU = 1e30f, maxU = -1e30f;
    for (int i = 0; i < count; ++i) {
        // Measures the polygon's extent along its own right and up axes, so the UVs fill 0..1
        // whatever its size or position.
        float r = glm::dot(pts[i], right), u = glm::dot(pts[i], up);
        minR = std::min(minR, r), maxR = std::max(maxR, r);
        minU = std::min(minU, u), maxU = std::max(maxU, u);
    }
    // The lower limit avoids dividing by zero when the polygon has no extent along one axis.
    float spanR = std::max(maxR - minR, EPS), spanU = std::max(maxU - minU, EPS);
    uint32_t first = uint32_t(m.positions.size());
    for (int i = 0; i < count; ++i) {
        // V runs downwards to match images with row 0 at the top: the leftmost, topmost position
        // maps to (0, 0).
        Vec2 uv{(glm::dot(pts[i], right) - minR) / spanR, (maxU - glm::dot(pts[i], up)) / spanU};
        MeshBuilder::vertex(m, pts[i], n, uv, color);
    }
    // A fan from the first corner, which is why the polygon must be convex. Four corners give
    // triangles 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) MeshBuilder::triangle(m, first, first + i, first + i + 1, n);
}

// This order is also the index order of FaceColors in box(): +x, -x, +y, -y, +z, -z.
const Vec3 FACE_NORMALS[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

Color32 tinted(Color32 c, Color t) {
    auto ch = [](unsigned char v, float f) {
        // Rounds, then clamps, so factors above 1 saturate: 200 * 0.5 gives 100, and 200 * 2 gives
        // 255 instead of wrapping.
        return (unsigned char)std::clamp(std::lround(v * f), 0l, 255l);
    };
    return {ch(c.r, t.r), ch(c.g, t.g), ch(c.b, t.b), ch(c.a, t.a)};
}

// Grows geometrically, so many small appends onto one mesh stay linear.
void reserveMore(MeshData& m, size_t vertices, size_t indices) {
    auto grow = [](auto& v, size_t extra) {
        if (v.size() + extra > v.capacity()) v.reserve(std::max(v.capacity() * 2, v.size() + extra));
    };
    grow(m.positions, vertices);
    grow(m.normals, vertices);
    grow(m.uvs, vertices);
    grow(m.colors, vertices);
    grow(m.indices, indices);
}

}  // namespace

uint32_t MeshBuilder::vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv, Color32 c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return uint32_t(m.positions.size() - 1);
}

void MeshBuilder::triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3& pa = m.positions[a];
    Vec3 g = glm::cross(m.positions[b] - pa, m.positions[c] - pa);
    // The cross product of the final edges points along outward. For (0,0,0), (1,0,0), (0,1,0) it
    // is +z, so an outward of -z swaps b and c. A triangle without area keeps its order.
    if (glm::dot(g, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

MeshData MeshBuilder::box(Vec3 centre, Vec3 size, Color32 color) {
    FaceColors colors;
    colors.fill(color);
    return box(centre, size, colors);
}

MeshData MeshBuilder::box(Vec3 centre, Vec3 size, const FaceColors& faceColors) {
    MeshData m;
    // Four vertices per face, not eight shared corners, because each face needs its own normal,
    // UVs and colour.
    reserveMore(m, 24, 36);
    Vec3 h = size * 0.5f;
    for (int f = 0; f < 6; ++f) {
        Vec3 n = FACE_NORMALS[f];
        Vec3 up = faceUp(n), right = faceRight(n, up);
        // The normal is axis-aligned, so the dot product with its absolute value picks one half
        // extent: n = (0, -1, 0) with h = (1, 2, 3) gives 2, and the face centre lies 2 below the
        // box centre.
        Vec3 fc = centre + n * glm::dot(glm::abs(n), h);
        Vec3 r = right * glm::dot(glm::abs(right), h);
        Vec3 u = up * glm::dot(glm::abs(up), h);
        Vec3 pts[4] = {fc - r - u, fc + r - u, fc + r + u, fc - r + u};
        pushFlatFace(m, pts, 4, n, faceColors[f]);
    }
    return m;
}

MeshData MeshBuilder::roundedBox(Vec3 centre, Vec3 size, float radius, int segments,
                                 Color32 color) {
    Vec3 h = size * 0.5f;
    // A radius beyond the smallest half extent would make the inner box negative and break the
    // clamp to it below.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (radius <= EPS) return box(centre, size, color);
    Vec3 inner = h - Vec3(radius);
    // Each face carries half of every rounded edge (0..45 degrees); tangent
    // spacing makes the steps equal in angle.
    int steps = std::max(1, (segments + 1) / 2);
    // Returns rising coordinates across one face, dense in the two rounded margins with one wide
    // flat step between. With hi = 3, radius 1 and two steps: -4, -3.41, -3, 3, 3.41, 4.
    auto samples = [&](float hi) {
        std::vector<float> s;
        for (int k = steps; k >= 0; --k)
            s.push_back(-hi - radius * std::tan(float(k) / steps * PI * 0.25f));
        for (int k = 0; k <= steps; ++k) {
            float v = hi + radius * std::tan(float(k) / steps * PI * 0.25f);
            // Otherwise -hi and hi would coincide and add a column of quads without area.
            if (k == 0 && hi <= EPS) continue;  // flat middle has zero width
            s.push_back(v);
        }
        return s;
    };
    MeshData m;
    for (int f = 0; f < 6; ++f) {
        Vec3 n = FACE_NORMALS[f];
        Vec3 up = faceUp(n), right = faceRight(n, up);
        Vec3 ar = glm::abs(right), au = glm::abs(up);
        float hr = glm::dot(ar, h), hu = glm::dot(au, h);
        std::vector<float> sr = samples(glm::dot(ar, inner));
        std::vector<float> su = samples(glm::dot(au, inner));
        size_t cols = sr.size(), rows = su.size();
        reserveMore(m, cols * rows, (cols - 1) * (rows - 1) * 6);
        uint32_t first = uint32_t(m.positions.size());
        Vec3 face = n * glm::dot(glm::abs(n), h);
        for (size_t j = 0; j < rows; ++j) {
            for (size_t i = 0; i < cols; ++i) {
                Vec3 p = face + right * sr[i] + up * su[j];
                // The nearest point of the inner box. Pushing out from it by the radius rounds
                // edges and corners and leaves the middle flat: with inner = 3 and radius 1, the
                // sharp corner (4, 4, 4) becomes about (3.58, 3.58, 3.58). p lies one radius
                // beyond the inner box along n, so dir never starts from a zero vector.
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 dir = glm::normalize(p - core);
                // UVs follow the sharp box's face before rounding, so they span exactly 0..1.
                Vec2 uv{(sr[i] + hr) / (2 * hr), (hu - su[j]) / (2 * hu)};
                MeshBuilder::vertex(m, centre + core + dir * radius, dir, uv, color);
            }
        }
        for (size_t j = 0; j + 1 < rows; ++j) {
            for (size_t i = 0; i + 1 < cols; ++i) {
                uint32_t a = first + uint32_t(j * cols + i);
                pushQuad(m, a, a + 1, a + 1 + uint32_t(cols), a + uint32_t(cols));
            }
        }
    }
    return m;
}

MeshData MeshBuilder::cylinder(Vec3 centre, float radius, float height, int segments, Axis axis,
                               bool caps, Color32 color) {
    segments = std::max(3, segments);
    // Built along y, then turned onto the axis by a proper rotation.
    auto place = [&](Vec3 v) -> Vec3 {
        // Both turns keep handedness: y goes to +x or +z, and another component changes sign to
        // avoid a mirror image.
        switch (axis) {
            case Axis::X:
                return {v.y, -v.x, v.z};
            case Axis::Z:
                return {v.x, -v.z, v.y};
            default:
                return v;
        }
    };
    MeshData m;
    reserveMore(m, 2 * (segments + 1) + (caps ? 2 * (segments + 2) : 0),
                segments * (caps ? 12 : 6));
    float hh = height * 0.5f;
    // The last column repeats the first position with u = 1. Sharing the vertices would squeeze
    // the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * PI * i / segments;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        float u = float(i) / segments;
        MeshBuilder::vertex(m, centre + place(n * radius + Vec3(0, hh, 0)), place(n), {u, 0}, color);
        MeshBuilder::vertex(m, centre + place(n * radius - Vec3(0, hh, 0)), place(n), {u, 1}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // Even indices are the top rim, odd ones the bottom. Counting from 0 works because the
        // side is the first thing put in the mesh.
        uint32_t a = uint32_t(2 * i);
        pushQuad(m, a, a + 1, a + 3, a + 2);
    }
    if (caps) {
        for (float side : {1.0f, -1.0f}) {
            Vec3 n = place({0, side, 0});
            // Caps get their own rim vertices because their normals point along the axis, not
            // outwards from it. The centre comes first, so rim vertex i is c + 1 + i.
            uint32_t c = MeshBuilder::vertex(m, centre + place({0, side * hh, 0}), n, {0.5f, 0.5f}, color);
            for (int i = 0; i <= segments; ++i) {
                float a = 2 * PI * i / segments;
                Vec3 local{std::cos(a) * radius, side * hh, std::sin(a) * radius};
                MeshBuilder::vertex(m, centre + place(local), n,
                           {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}, color);
            }
            for (int i = 0; i < segments; ++i) MeshBuilder::triangle(m, c, c + 1 + i, c + 2 + i, n);
        }
    }
    return m;
}

MeshData MeshBuilder::wedge(Vec3 centre, Vec3 size, Color32 color) {
    Vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    MeshData m;
    reserveMore(m, 18, 24);
    // The ramp rises from the bottom edge at low z to full height at high z, so there is no front
    // face: three quads and two triangles, 18 vertices in all.
    Vec3 bottom[4] = {
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
    Vec3 back[4] = {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 slope[4] = {
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 left[3] = {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}};
    Vec3 right[3] = {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}};
    pushFlatFace(m, bottom, 4, {0, -1, 0}, color);
    pushFlatFace(m, back, 4, {0, 0, 1}, color);
    // Perpendicular to the rise (0, size.y, size.z), as the dot product cancels out, and tilted up
    // and towards low z.
    pushFlatFace(m, slope, 4, glm::normalize(Vec3(0, size.z, -size.y)), color);
    pushFlatFace(m, left, 3, {-1, 0, 0}, color);
    pushFlatFace(m, right, 3, {1, 0, 0}, color);
    return m;
}

MeshData MeshBuilder::extrude(const std::vector<Vec2>& section, const std::vector<Vec3>& path,
                              Color32 color, const ExtrudeOptions& options) {
    MeshData m;
    size_t points = section.size(), rings = path.size();
    // An extrusion needs at least one edge and one path step; anything less yields an empty mesh.
    if (points < 2 || rings < 2) return m;
    size_t edges = options.closedSection ? points : points - 1;

    // A frame per path point: tangent averaged over both neighbours.
    std::vector<Vec3> rightAt(rings), upAt(rings);
    std::vector<float> distance(rings, 0.0f);
    Vec3 lastRight{1, 0, 0};
    for (size_t i = 0; i < rings; ++i) {
        // Clamping the indices makes the end points use their single neighbour. The fallback to +z
        // covers a zero difference, as when the path doubles back onto the same point.
        Vec3 t = path[std::min(i + 1, rings - 1)] - path[i > 0 ? i - 1 : 0];
        t = glm::length(t) > EPS ? glm::normalize(t) : Vec3(0, 0, 1);
        Vec3 r = glm::cross(options.up, t);
        // Where the path runs parallel to options.up the cross product vanishes, so the previous
        // ring's right is reused to avoid a sudden twist; the first ring starts from +x.
        r = glm::length(r) > EPS ? glm::normalize(r) : lastRight;
        lastRight = r;
        rightAt[i] = r;
        upAt[i] = glm::cross(t, r);
        if (i > 0) distance[i] = distance[i - 1] + glm::length(path[i] - path[i - 1]);
    }
    // With uvLength = 2, a ring 5 units along the path gets v = 2.5; without a uvLength, v covers
    // 0..1 over the whole path.
    float vScale =
        options.uvLength > EPS ? 1.0f / options.uvLength : 1.0f / std::max(distance.back(), EPS);

    std::vector<float> across(edges + 1, 0.0f);
    // The modulo only wraps for the closing edge of a closed section; an open one stops an edge
    // earlier.
    for (size_t j = 0; j < edges; ++j)
        across[j + 1] = across[j] + glm::length(section[(j + 1) % points] - section[j]);
    float uScale = 1.0f / std::max(across.back(), EPS);

    reserveMore(m, edges * rings * 2, edges * (rings - 1) * 6);
    for (size_t j = 0; j < edges; ++j) {
        Vec2 s0 = section[j], s1 = section[(j + 1) % points];
        Vec2 e = s1 - s0;
        // The normal is to the left of the edge, so an edge running along +x faces up. A closed
        // section must run clockwise, with x right and y up, to face outwards.
        Vec2 n2 = glm::length(e) > EPS ? glm::normalize(Vec2(-e.y, e.x)) : Vec2(0, 1);
        uint32_t first = uint32_t(m.positions.size());
        for (size_t i = 0; i < rings; ++i) {
            Vec3 r = rightAt[i], u = upAt[i];
            Vec3 n = r * n2.x + u * n2.y;
            float v = distance[i] * vScale;
            // Each edge has its own pair of vertices per ring, which keeps the creases between
            // edges sharp.
            MeshBuilder::vertex(m, path[i] + r * s0.x + u * s0.y, n, {across[j] * uScale, v}, color);
            MeshBuilder::vertex(m, path[i] + r * s1.x + u * s1.y, n, {across[j + 1] * uScale, v}, color);
        }
        for (size_t i = 0; i + 1 < rings; ++i) {
            uint32_t a = first + uint32_t(2 * i);
            pushQuad(m, a, a + 1, a + 3, a + 2);
        }
    }
    return m;
}

MeshData MeshBuilder::quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Color32 color) {
    MeshData m;
    // The cross product of the diagonals takes in all four corners, even if they are not quite
    // coplanar. Its sign follows the corner order, so reversing the points turns the quad to face
    // the other way.
    Vec3 g = glm::cross(p2 - p0, p3 - p1);
    Vec3 n = glm::length(g) > EPS ? glm::normalize(g) : Vec3(0, 1, 0);
    Vec3 pts[4] = {p0, p1, p2, p3};
    pushFlatFace(m, pts, 4, n, color);
    return m;
}

MeshData MeshBuilder::plane(Vec3 centre, Vec2 size, int cellsX, int cellsZ, Color32 color) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    MeshData m;
    reserveMore(m, size_t(cellsX + 1) * (cellsZ + 1), size_t(cellsX) * cellsZ * 6);
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            float fx = float(i) / cellsX, fz = float(j) / cellsZ;
            // size.y is the depth along z; the sheet itself is flat at centre.y.
            Vec3 p = centre + Vec3((fx - 0.5f) * size.x, 0, (fz - 0.5f) * size.y);
            MeshBuilder::vertex(m, p, {0, 1, 0}, {fx, 1 - fz}, color);
        }
    }
    uint32_t cols = uint32_t(cellsX + 1);
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // Neighbouring cells share vertices. With two cells along x a row has 3 vertices, so
            // the first quad is 0, 1, 4, 3.
            uint32_t a = uint32_t(j) * cols + uint32_t(i);
            pushQuad(m, a, a + 1, a + 1 + cols, a + cols);
        }
    }
    return m;
}

void MeshBuilder::append(MeshData& dst, const MeshData& src, const Mat4& transform, Color tint) {
    glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling, where
    // the plain matrix would tilt them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0;
    bool white = tint == Color{1, 1, 1, 1};
    // Taken before any vertex is added, as the offset for the copied indices. src must not be dst,
    // because the loops below grow dst while counting up to src's sizes.
    uint32_t base = uint32_t(dst.positions.size());
    reserveMore(dst, src.positions.size(), src.indices.size());
    for (size_t i = 0; i < src.positions.size(); ++i) {
        dst.positions.push_back(Vec3(transform * Vec4(src.positions[i], 1.0f)));
        // Missing normals, UVs or colours get defaults, so the arrays of dst stay equally long.
        Vec3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : Vec3(0, 1, 0);
        dst.normals.push_back(glm::length(n) > EPS ? glm::normalize(n) : n);
        dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0));
        Color32 c = i < src.colors.size() ? src.colors[i] : Color32{};
        dst.colors.push_back(white ? c : tinted(c, tint));
    }
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3) {
        uint32_t a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
        // A mirroring transform, such as a scale of -1 on x, reverses the winding; the swap turns
        // the triangles back to agree with their normals.
        if (mirrored) std::swap(b, c);
        dst.indices.insert(dst.indices.end(), {base + a, base + b, base + c});
    }
}

MeshData MeshBuilder::merge(const std::vector<MeshPart>& parts) {
    // Counts first so that one reservation covers all the parts; null meshes are skipped in both
    // passes.
    size_t vertices = 0, indices = 0;
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        vertices += p.mesh->positions.size();
        indices += p.mesh->indices.size();
    }
    MeshData m;
    reserveMore(m, vertices, indices);
    for (const MeshPart& p : parts)
        if (p.mesh) append(m, *p.mesh, p.transform, p.tint);
    return m;
}

MeshData MeshBuilder::transformed(const MeshData& mesh, const Mat4& transform) {
    MeshData m;
    append(m, mesh, transform);
    return m;
}

MeshBounds MeshBuilder::bounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    // Starts from the first vertex, not from zero, so a mesh far from the origin does not get
    // bounds stretched to include it.
    MeshBounds b{mesh.positions[0], mesh.positions[0]};
    for (const Vec3& p : mesh.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace engine
