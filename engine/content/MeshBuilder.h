// Builds the game's meshes in code: boxes, rounded boxes, cylinders, ramps,
// extruded strips (roads, rails, kerbs), planes, and merges of those.
//
// Conventions: x right, y up, z forward. Front faces: triangles (a, b, c) are
// counter-clockwise seen from outside, in the right-handed sense, i.e.
// cross(b - a, c - a) points along the outward normal; the stored normals point
// outward too. (A backend that mirrors an axis on the way to the screen, such as
// negating z for OpenGL, sees them clockwise and must set its front face to match.)
// Each face's UVs run 0..1 with (0,0) at its top-left as seen from outside with
// x to the right when looking along +z, so textures read unmirrored; (0,0) is
// Image row 0, v grows downward. Tops and bottoms have the image top toward +z.
#pragma once

#include <array>
#include <vector>

#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace engine {

enum class Axis { X, Y, Z };

// Face order for per-face colours.
enum BoxFace { FACE_RIGHT = 0, FACE_LEFT, FACE_TOP, FACE_BOTTOM, FACE_FRONT, FACE_BACK };

struct MeshBounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5f; }
};

// One input of MeshBuilder::merge. The tint multiplies the mesh's vertex
// colours, so a white mesh comes out exactly in the tint colour.
struct MeshPart {
    const MeshData* mesh = nullptr;
    Mat4 transform{1.0f};
    Color tint{1, 1, 1, 1};
};

struct ExtrudeOptions {
    // Closes the outline back to its first point (a tube instead of a strip).
    bool closedSection = false;
    // Path metres per texture repeat along v; 0 maps the whole path to 0..1.
    float uvLength = 0.0f;
    // Reference up used to orient the section along the path.
    Vec3 up{0, 1, 0};
};

class MeshBuilder {
  public:
    // Appends one vertex and returns its index.
    static uint32_t vertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv, Color32 color);
    // Appends a triangle wound so that its face points along `outward`, so
    // builders never reason about winding by hand.
    static void triangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, Vec3 outward);
    using FaceColors = std::array<Color32, 6>;  // indexed by BoxFace

    static MeshData box(Vec3 centre, Vec3 size, Color32 color = {});
    static MeshData box(Vec3 centre, Vec3 size, const FaceColors& faceColors);

    // Edges and corners rounded with the given radius (clamped to half the
    // smallest side); `segments` steps around each rounded edge.
    static MeshData roundedBox(Vec3 centre, Vec3 size, float radius, int segments,
                               Color32 color = {});

    // Centred on `centre`, `height` long along `axis`.
    static MeshData cylinder(Vec3 centre, float radius, float height, int segments,
                             Axis axis = Axis::Y, bool caps = true, Color32 color = {});

    // A ramp in the box (centre, size): flat bottom, rising along +z from the
    // bottom edge at z-min to the full height at z-max, where a vertical back closes it.
    static MeshData wedge(Vec3 centre, Vec3 size, Color32 color = {});

    // Sweeps a 2D outline along a 3D path. The outline is in the path's frame
    // (x = right of the direction of travel, y = up). Each outline edge faces
    // its left side, seen from behind looking down the path: a flat road is
    // {{-w, 0}, {w, 0}}, a closed outline runs clockwise. u runs across the
    // outline by length, v along the path by distance.
    static MeshData extrude(const std::vector<Vec2>& section, const std::vector<Vec3>& path,
                            Color32 color = {}, const ExtrudeOptions& options = {});

    // Four coplanar corners in order; the front is the side from which they run
    // counter-clockwise. UVs follow the same rule as box faces.
    static MeshData quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Color32 color = {});

    // Horizontal plane facing +y, size.x across x and size.y along z,
    // split into a grid of cellsX * cellsZ quads.
    static MeshData plane(Vec3 centre, Vec2 size, int cellsX = 1, int cellsZ = 1,
                          Color32 color = {});

    static MeshData merge(const std::vector<MeshPart>& parts);
    // Appends `src` moved by `transform` and tinted onto `dst`.
    static void append(MeshData& dst, const MeshData& src, const Mat4& transform = Mat4{1.0f},
                       Color tint = {1, 1, 1, 1});
    // Normals use the inverse transpose; a mirroring transform flips the winding
    // so the mesh stays front-facing.
    static MeshData transformed(const MeshData& mesh, const Mat4& transform);
    static MeshBounds bounds(const MeshData& mesh);
};

}  // namespace engine
