// One frame as the back end receives it: the camera passes in drawing order,
// each a list of batched draw calls, plus the shared instance and vertex data.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldBend.h"

namespace engine {

class Material;

// Geometry made each frame in world space (particles, 3D text).
struct DynamicVertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

struct DrawCall {
    const Mesh* mesh = nullptr;  // none: dynamic geometry
    const Material* material = nullptr;
    uint32_t first = 0;  // first instance (mesh) or first index (dynamic)
    uint32_t count = 0;  // instances (mesh) or indices (dynamic)
    bool dynamic() const { return mesh == nullptr; }
    uint32_t triangleCount() const {
        return dynamic() ? count / 3 : mesh->triangleCount() * count;
    }
};

struct LightData {
    Vec3 direction;  // travel direction, world space
    Vec3 color;      // colour times intensity
};

struct CameraPass {
    const Camera* camera = nullptr;
    Mat4 view{1}, projection{1};
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
    CameraClear clear = CameraClear::Color;
    Color background;
    float clearDepth = 1;  // window depth the depth buffer is cleared to
    BendSettings bend;
    std::vector<DrawCall> draws;  // opaque near to far, then transparent back to front

    int triangleCount() const {
        int n = 0;
        for (const DrawCall& d : draws) n += int(d.triangleCount());
        return n;
    }
};

struct RenderFrame {
    int width = 0, height = 0;
    std::vector<CameraPass> passes;
    std::vector<Mat4> instances;  // model matrices, a run per mesh draw
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
    Color ambient;
    std::vector<LightData> lights;

    void clear() {
        passes.clear();
        instances.clear();
        vertices.clear();
        indices.clear();
        lights.clear();
    }
    int drawCount() const {
        int n = 0;
        for (auto& p : passes) n += int(p.draws.size());
        return n;
    }
};

struct RenderStats {
    int drawCalls = 0;  // world draws plus interface draws of the last frame
    int worldDraws = 0;
    int uiDraws = 0;
    int instances = 0;
    int passes = 0;
    int triangles = 0;  // submitted by the world's passes and the interface
    int uiTriangles = 0;
    std::vector<int> passTriangles;  // each pass's share, in drawing order
    double frameMs = 0;  // wall time between the starts of the last two frames
    double cpuMs = 0;    // time spent building and submitting the last frame
};

}  // namespace engine
