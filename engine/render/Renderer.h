// What the app calls once per rendered frame: shows the frame before, draws
// the world's cameras, then the interface, saves a requested screenshot and
// draws the developer overlay. With no window it runs the null back end
// (nothing drawn; scene, batching and counters still work).
#pragma once

#include <memory>
#include <string>

#include "engine/content/Image.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Window;
class World;
class RenderBackend;
class DevOverlay;

class Renderer {
  public:
    // OpenGL when a window is given (its context must be current), else null.
    static std::unique_ptr<Renderer> create(Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame and hands it to the rasteriser; it is shown by present(),
    // which the next frame calls once its own lists are built, so a software
    // rasteriser works while the game runs the next step.
    void renderFrame(World& world, const UiDrawList& ui = {});
    // Shows the frame drawn last, if not shown yet.
    void present();
    // Screen size of a headless renderer; a window's renderer follows the window.
    void resize(int width, int height);
    int width() const;
    int height() const;
    bool headless() const { return window_ == nullptr; }

    const RenderStats& stats() const { return stats_; }
    const FrameStats& frameStats() const { return frameStats_; }
    // Result of the last screenshot a scene asked for (RenderScene::saveScreenshot).
    bool lastScreenshotSaved() const { return lastScreenshotOk_; }
    DevOverlay* overlay() const { return overlay_.get(); }

    // Writes an image as PNG; false with *error set when it is not all written
    // (nothing partial is left).
    static bool writePng(const std::string& path, const Image& image, std::string* error);

  private:
    Renderer() = default;
    bool capture(const std::string& path, std::string* error);

    Window* window_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<DevOverlay> overlay_;
    int listener_ = 0;
    int width_ = 1280, height_ = 720;
    RenderFrame frame_;
    RenderStats stats_;
    FrameStats frameStats_;
    double lastStart_ = -1;
    double lastPresent_ = -1;
    bool pending_ = false;  // drawn, not shown yet
    int pendingTriangles_ = 0;
    bool lastScreenshotOk_ = false;
};

}  // namespace engine
