// What the world draws: its cameras, lights, renderers, particles, 3D text and
// world bend, batched into a frame for the back end. Headless worlds keep it
// too, so counts and projections work without a window.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/WorldBend.h"

namespace engine {

class World;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextMesh;

class RenderScene {
  public:
    explicit RenderScene(World& world);
    ~RenderScene();
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    Color ambientColor{0.45f, 0.45f, 0.5f, 1};

    // Components register themselves when attached and leave when detached.
    void add(MeshRenderer* r) { renderers_.push_back(r); }
    void add(Camera* c) { cameras_.push_back(c); }
    void add(Light* l) { lights_.push_back(l); }
    void add(ParticleSystem* p) { particles_.push_back(p); }
    void add(TextMesh* t) { texts_.push_back(t); }
    void add(WorldBend* b) { bends_.push_back(b); }
    void remove(MeshRenderer* r) { std::erase(renderers_, r); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void remove(Light* l) { std::erase(lights_, l); }
    void remove(ParticleSystem* p) { std::erase(particles_, p); }
    void remove(TextMesh* t) { std::erase(texts_, t); }
    void remove(WorldBend* b) { std::erase(bends_, b); }

    const std::vector<Camera*>& cameras() const { return cameras_; }
    size_t rendererCount() const { return renderers_.size(); }
    // The active camera tagged "MainCamera", else the active one of lowest depth.
    Camera* mainCamera() const;
    // The bend of the newest active controller; none bends nothing.
    BendSettings bend() const;

    // Every active camera's pass, lowest depth first, with batched draws:
    // opaque renderers sharing mesh and material become one instanced draw.
    void buildFrame(RenderFrame& out, int width, int height);

    // Written by the renderer after every frame.
    RenderStats& stats() { return stats_; }
    const RenderStats& stats() const { return stats_; }

    // The next rendered frame is saved as a PNG at this path.
    void saveScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    std::string takeScreenshotRequest() { return std::exchange(screenshotPath_, {}); }

  private:
    void buildPass(RenderFrame& frame, CameraPass& pass, const Camera& cam);

    World& world_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TextMesh*> texts_;
    std::vector<WorldBend*> bends_;
    RenderStats stats_;
    std::string screenshotPath_;

    // Scratch kept between frames to avoid reallocating.
    struct Bucket;
    struct Transparent;
    std::vector<Bucket> buckets_;
    struct Run {
        uint32_t first, count;  // buckets_ sharing mesh and material
    };
    std::vector<Run> runs_;
    std::vector<Transparent> transparent_;
    std::vector<uint32_t> scratchIndices_;
};

}  // namespace engine
