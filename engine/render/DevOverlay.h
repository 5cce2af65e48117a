// The developer overlay (F1): frame time and its graph, draw calls, triangles
// by pass, object count and the scene's object tree with transforms. Costs
// nothing while hidden.
#pragma once

#include "engine/render/FrameStats.h"

union SDL_Event;

namespace engine {

class Window;
class World;
struct RenderStats;

class DevOverlay {
  public:
    explicit DevOverlay(Window& window) : window_(window) {}
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    // F1 toggles; while shown the overlay also sees the mouse and keys.
    void handleEvent(const SDL_Event& e);
    // Draws over the frame when shown, into the window's current GL context.
    void draw(World& world, const RenderStats& stats, const FrameStats& frames);

  private:
    Window& window_;
    bool visible_ = false;
    bool initialised_ = false;
    // The figures sort every counted frame: refreshed twice a second, not every frame.
    FrameStats::Summary figures_;
    int framesSinceFigures_ = 0;
};

}  // namespace engine
