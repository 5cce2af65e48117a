/*
 * Turns the registered components into the draw lists of a RenderFrame. buildFrame copies the
 * lights, sorts the active cameras and opens a pass for each one whose viewport covers a pixel;
 * buildPass then gathers what that camera sees into scratch lists, and afterwards sorts and merges
 * them into draws. Opaque meshes are regrouped freely to save draws, while blended ones keep their
 * order and merge only with a neighbour. The passes append to the frame's shared arrays and a draw
 * refers to them by range, so the order of appending matters.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace engine {

// An opaque mesh that passed culling. The pointers are borrowed: material, mesh and matrix must
// stay put until buildPass has copied the matrix into the frame.
struct RenderScene::Bucket {
    const Material* material;
    const Mesh* mesh;
    const Mat4* model;
    float depth;
};

// Blended meshes and dynamic triangles share one list because they must be sorted against each
// other. model is set only with a mesh, and the index range is used only without one.
struct RenderScene::Transparent {
    int queue;
    float depth;  // in front of the camera; the farthest draws first
    const Material* material;
    const Mesh* mesh;  // none: dynamic geometry
    const Mat4* model;
    uint32_t firstIndex, indexCount;  // dynamic: a range of scratchIndices_
};

RenderScene::RenderScene(World& world) : world_(world) {}
RenderScene::~RenderScene() = default;

// The first active tagged camera wins whatever its depth. Among untagged ones a tie goes to the
// camera registered first; the result is null when none is active.
Camera* RenderScene::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

BendSettings RenderScene::bend() const {
    // Controllers are appended as they register, so walking backwards finds the newest; when that
    // one is disabled, the one before it takes over.
    for (auto it = bends_.rbegin(); it != bends_.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return (*it)->settings();
    return {};
}

static Color32 toBytes(const Color& c) {
    auto b = [](float v) {
        // Clamped first because the cast would wrap: 2.0 would give 510 and end up as 254.
        // Rounding takes 0.5 (127.5) to 128.
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Separate material objects with equal looks count as one, so they can share a draw.
static bool drawAlike(const Material* a, const Material* b) {
    return a == b || a->look() == b->look();
}

// The longest of the three axis columns, with one square root for all. A scale of (1, 2, 3) gives
// 3, so a bounding sphere grown by it still encloses an unevenly scaled mesh.
static float maxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

void RenderScene::buildFrame(RenderFrame& out, int width, int height) {
    out.clear();
    out.width = width;
    out.height = height;
    out.ambient = ambientColor;
    for (Light* l : lights_) {
        // Only the first four active lights, in order of registration, reach the frame.
        if (!l->isActiveAndEnabled() || out.lights.size() >= 4) continue;
        Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        out.lights.push_back({l->direction(), c});
    }
    std::vector<Camera*> order;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) order.push_back(c);
    // Stable, so cameras of equal depth draw in the order they registered.
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    BendSettings bendNow = bend();
    for (Camera* cam : order) {
        CameraPass pass;
        pass.camera = cam;
        const ViewportRect& vp = cam->viewport;
        // Edges are rounded rather than sizes, so viewports that touch leave no gap: at width 101
        // the left half ends at 51 and the right half starts there.
        int x0 = std::clamp(int(std::lround(vp.x * float(width))), 0, width);
        int y0 = std::clamp(int(std::lround(vp.y * float(height))), 0, height);
        int x1 = std::clamp(int(std::lround((vp.x + vp.width) * float(width))), 0, width);
        int y1 = std::clamp(int(std::lround((vp.y + vp.height) * float(height))), 0, height);
        // An empty viewport gets no pass; this also keeps the aspect ratio below from dividing by
        // zero.
        if (x1 <= x0 || y1 <= y0) continue;
        pass.x = x0;
        pass.y = y0;
        pass.width = x1 - x0;
        pass.height = y1 - y0;
        pass.view = cam->viewMatrix();
        pass.projection = cam->projectionMatrix(float(pass.width) / float(pass.height));
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        if (cam->backdrop.enabled) {
            // A backdrop replaces the camera's own colour and clears depth to the value its
            // distance has in this projection, instead of 1.
            pass.background = cam->backdrop.color;
            pass.clearDepth =
                cam->windowDepth(cam->backdrop.distance, float(pass.width) / float(pass.height));
        }
        if (cam->applyBend) pass.bend = bendNow;
        buildPass(out, pass, *cam);
        out.passes.push_back(std::move(pass));
    }
}

void RenderScene::buildPass(RenderFrame& frame, CameraPass& pass, const Camera& cam) {
    buckets_.clear();
    transparent_.clear();
    scratchIndices_.clear();
    const Mat4& view = pass.view;
    // The third row of the view matrix (glm stores columns), so one dot product gives the depth,
    // positive in front of the camera.
    Vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);
    auto depthOf = [&](const Vec3& p) { return glm::dot(depthRow, Vec4(p, 1)); };
    float farClip = cam.farClip;
    // Side planes of the view for culling spheres that the bend has moved.
    float tanX = 1 / pass.projection[0][0], tanY = 1 / pass.projection[1][1];
    // Cosine and sine of the half-angles, which make the side planes' normals unit length so that
    // the tests below yield true distances to compare with a radius.
    float cx = 1 / std::sqrt(1 + tanX * tanX), sx = tanX * cx;
    float cy = 1 / std::sqrt(1 + tanY * tanY), sy = tanY * cy;
    const BendSettings& bend = pass.bend;
    float hk = std::abs(bend.horizontalAmount) * BendSettings::HORIZONTAL_K;
    float vk = std::abs(bend.verticalAmount) * BendSettings::VERTICAL_K;
    auto outside = [&](const Vec3& centre, float radius) {
        Vec3 v = Vec3(view * Vec4(centre, 1));
        // Near and far are tested on the depth before bending. The near test uses the camera's own
        // plane, not its near clip.
        if (v.z + radius < 0 || v.z - radius > farClip) return true;
        // The bend shifts the sphere's near and far sides unequally: widen it.
        float d = std::max(0.0f, v.z - bend.horizontalOffset);
        // The bracket is (d + radius)² - d², the growth of a squared distance across the sphere:
        // with d 10 and radius 1 it adds 21 times the bend factors.
        float r = radius + (hk + vk) * (2 * d * radius + radius * radius);
        v = bend.displace(v);
        if (cam.orthographic)
            return std::abs(v.x) > 1 / pass.projection[0][0] + r ||
                   std::abs(v.y) > 1 / pass.projection[1][1] + r;
        // Distance beyond each side plane. With a half-angle of 45 degrees, a centre at x 5, z 3
        // lies 1.41 outside: radius 1 is culled, radius 2 is kept.
        return v.x * cx - v.z * sx > r || -v.x * cx - v.z * sx > r || v.y * cy - v.z * sy > r ||
               -v.y * cy - v.z * sy > r;
    };

    // A sphere's diameter on screen is its radius times this, over its depth
    // when in perspective.
    float pixelsPerRadius = pass.projection[1][1] * float(pass.height);
    for (MeshRenderer* r : renderers_) {
        if (!r->visible() || !cam.drawsLayer(r->gameObject().layer)) continue;
        const Mat4& model = r->transform().localToWorld();
        const Mesh& full = *r->mesh;
        Vec3 centre = Vec3(model * Vec4(full.boundsCentre(), 1));
        float radius = full.boundsRadius() * maxScale(model);
        if (outside(centre, radius)) continue;
        float z = depthOf(centre);
        float pixels = radius * pixelsPerRadius;
        // Radius 0.5 at depth 10, with a projection scale of 2 and 600 pixels of height, covers 60
        // pixels. The near clip bounds the divisor when the centre is at or behind the camera.
        if (!cam.orthographic) pixels /= std::max(z, cam.nearClip);
        const Mesh* mesh = r->meshAt(pixels);
        // No mesh for this size means the object is left out of this pass.
        if (!mesh) continue;
        const Material* mat = r->material.get();
        if (mat->transparent)
            transparent_.push_back({mat->renderQueue, z, mat, mesh, &model, 0, 0});
        else
            buckets_.push_back({mat, mesh, &model, z});
    }

    // Camera-facing axes for particles, in world space.
    Mat4 camWorld = glm::inverse(view);
    // Quads face one particular camera, so each pass builds its own vertices.
    Vec3 right = glm::normalize(Vec3(camWorld[0])), up = glm::normalize(Vec3(camWorld[1]));
    for (ParticleSystem* p : particles_) {
        if (!p->isActiveAndEnabled() || p->particleCount() == 0) continue;
        if (!cam.drawsLayer(p->gameObject().layer)) continue;
        // Indices wait in scratch because their final order is known only after sorting. They
        // number vertices in the whole frame, so a range can be moved without being rewritten.
        auto first = uint32_t(scratchIndices_.size());
        p->buildQuads(right, up, frame.vertices, scratchIndices_);
        const Material& m = p->drawMaterial();
        // A system is sorted as a whole, by the depth of its object.
        transparent_.push_back({m.renderQueue, depthOf(p->transform().position()), &m, nullptr,
                                nullptr, first, uint32_t(scratchIndices_.size()) - first});
    }
    for (TextMesh* t : texts_) {
        if (!t->visible() || !cam.drawsLayer(t->gameObject().layer)) continue;
        const TextMesh::Geometry& g = t->geometry();
        if (g.indices.empty()) continue;
        const Mat4& model = t->transform().localToWorld();
        Vec3 pos = Vec3(model[3]);
        float z = depthOf(pos);
        // A label is kept or dropped by the depth of its origin alone; the side planes are not
        // tested.
        if (z < 0 || z > farClip) continue;
        Color32 c = toBytes(t->color);
        // Taken before the vertices are appended: it shifts the label's own indices, which start
        // at 0, to their place in the frame.
        auto base = uint32_t(frame.vertices.size());
        for (const DynamicVertex& v : g.vertices)
            frame.vertices.push_back({Vec3(model * Vec4(v.position, 1)), v.uv, c});
        auto first = uint32_t(scratchIndices_.size());
        for (uint32_t i : g.indices) scratchIndices_.push_back(base + i);
        const Material& m = t->drawMaterial();
        transparent_.push_back(
            {m.renderQueue, z, &m, nullptr, nullptr, first, uint32_t(g.indices.size())});
    }

    // Opaque: one instanced draw per mesh and look of material, its instances
    // near to far, and the draws in the order of their nearest instance, so the
    // depth test spares the rasteriser hidden pixels (the sky, the farthest,
    // comes last).
    std::sort(buckets_.begin(), buckets_.end(), [](const Bucket& a, const Bucket& b) {
        // Must agree with drawAlike: runs are found by comparing neighbours, so equal looks have
        // to end up side by side.
        if (!drawAlike(a.material, b.material)) return a.material->look() < b.material->look();
        // std::less gives a total order for unrelated pointers, which a plain < does not promise.
        if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
        return a.depth < b.depth;
    });
    runs_.clear();
    for (size_t i = 0; i < buckets_.size(); ++i)
        if (i == 0 || buckets_[i].mesh != buckets_[i - 1].mesh ||
            !drawAlike(buckets_[i].material, buckets_[i - 1].material))
            runs_.push_back({uint32_t(i), 0});
    // A run ends where the next begins: starts 0, 3 and 7 over 9 buckets give counts 3, 4 and 2.
    // This has to precede the sort below, which breaks that adjacency.
    for (size_t r = 0; r < runs_.size(); ++r)
        runs_[r].count =
            (r + 1 < runs_.size() ? runs_[r + 1].first : uint32_t(buckets_.size())) - runs_[r].first;
    // Buckets within a run are sorted by depth, so its first one is its nearest.
    std::stable_sort(runs_.begin(), runs_.end(), [&](const Run& a, const Run& b) {
        return buckets_[a.first].depth < buckets_[b.first].depth;
    });
    for (const Run& run : runs_) {
        pass.draws.push_back({buckets_[run.first].mesh, buckets_[run.first].material,
                              uint32_t(frame.instances.size()), run.count});
        for (uint32_t i = run.first; i < run.first + run.count; ++i)
            frame.instances.push_back(*buckets_[i].model);
    }

    // Blended: back to front; neighbours that share mesh and material still merge.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Transparent& a, const Transparent& b) {
                         // The queue outranks depth. Full ties keep the order of gathering:
                         // meshes, particles, then text.
                         if (a.queue != b.queue) return a.queue < b.queue;
                         return a.depth > b.depth;
                     });
    // Draws before this mark are opaque and must not be extended. The size check also keeps back()
    // from being called on an empty list.
    size_t opaqueDraws = pass.draws.size();
    for (const Transparent& t : transparent_) {
        bool canMerge = pass.draws.size() > opaqueDraws &&
                        drawAlike(pass.draws.back().material, t.material) &&
                        pass.draws.back().mesh == t.mesh;
        if (t.mesh) {
            if (!canMerge)
                pass.draws.push_back({t.mesh, t.material, uint32_t(frame.instances.size()), 0});
            frame.instances.push_back(*t.model);
            ++pass.draws.back().count;
        } else {
            if (!canMerge)
                pass.draws.push_back({nullptr, t.material, uint32_t(frame.indices.size()), 0});
            // Merging only with the last draw keeps its range contiguous, as nothing else was
            // appended since: labels of 60 and 30 indices become one draw of 90. Dynamic draws all
            // have a null mesh, so particles and text may merge too.
            frame.indices.insert(frame.indices.end(), scratchIndices_.begin() + t.firstIndex,
                                 scratchIndices_.begin() + t.firstIndex + t.indexCount);
            pass.draws.back().count += t.indexCount;
        }
    }
}

}  // namespace engine
