/*
 * Drives a frame from the scene's lists to the window and keeps the timings and counters.
 * renderFrame builds the lists, shows the previous frame, draws the passes and then the interface,
 * takes a screenshot if one is due and draws the overlay last. With a window the finished frame
 * stays pending until present() swaps it, normally during the next renderFrame. Headless, nothing
 * becomes pending, so the window is never touched.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <chrono>

#include "engine/core/FileOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"

namespace engine {

// A steady clock never runs backwards, so differences between two readings cannot be negative.
static double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Renderer> Renderer::create(Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = window;
    if (window) {
        r->backend_ = std::make_unique<GlRenderBackend>();
        r->overlay_ = std::make_unique<DevOverlay>(*window);
        DevOverlay* overlay = r->overlay_.get();
        // The listener holds a bare pointer to the overlay, so it must be removed before the
        // overlay is destroyed.
        r->listener_ =
            window->addEventListener([overlay](const SDL_Event& e) { overlay->handleEvent(e); });
    } else {
        r->backend_ = std::make_unique<NullRenderBackend>();
    }
    return r;
}

Renderer::~Renderer() {
    // The listener goes first, as an event arriving later would reach a dead overlay. The window
    // must therefore outlive the renderer.
    if (window_) window_->removeEventListener(listener_);
    overlay_.reset();
    backend_.reset();
}

void Renderer::resize(int width, int height) {
    // Sizes of zero or less become 1. With a window these fields are ignored, since width() and
    // height() ask the window.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

int Renderer::width() const {
    return window_ ? window_->width() : width_;
}
int Renderer::height() const {
    return window_ ? window_->height() : height_;
}

bool Renderer::writePng(const std::string& path, const Image& image, std::string* error) {
    std::string png;
    // The encoder calls this with successive chunks. Encoding into memory means a failed encode
    // never touches the file.
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    // Four bytes per pixel with no row padding: a width of 800 makes rows of 3200 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        *error = "nothing to encode";
        return false;
    }
    return writeWholeFile(path, png, error);
}

bool Renderer::capture(const std::string& path, std::string* error) {
    Image img;
    if (backend_->readPixels(img)) return writePng(path, img, error);
    *error = headless() ? "nothing is drawn headless" : "the frame cannot be read back";
    return false;
}

void Renderer::renderFrame(World& world, const UiDrawList& ui) {
    double start = nowMs();
    // lastStart_ begins at -1, so the first frame has no interval and leaves frameMs at 0.
    if (lastStart_ >= 0) stats_.frameMs = start - lastStart_;
    lastStart_ = start;
    int w = width(), h = height();
    RenderScene& scene = world.render();
    scene.buildFrame(frame_, w, h);
    // Must precede beginFrame, or the swap would come after drawing into the buffer that holds the
    // previous frame.
    present();
    backend_->beginFrame(w, h);
    for (const CameraPass& pass : frame_.passes) backend_->drawPass(frame_, pass);
    // The counter runs on through the interface, so it is read in between: 40 here and 52
    // afterwards means 12 interface draws.
    int worldDraws = backend_->drawCalls();
    backend_->drawUi(ui, w, h);
    stats_.worldDraws = worldDraws;
    stats_.uiDraws = backend_->drawCalls() - worldDraws;
    stats_.drawCalls = backend_->drawCalls();
    stats_.instances = int(frame_.instances.size());
    stats_.passes = int(frame_.passes.size());
    stats_.passTriangles.clear();
    for (const CameraPass& pass : frame_.passes)
        stats_.passTriangles.push_back(pass.triangleCount());
    stats_.uiTriangles = int(ui.indices.size() / 3);
    stats_.triangles = stats_.uiTriangles;
    for (int n : stats_.passTriangles) stats_.triangles += n;
    // Captured before the overlay is drawn, which keeps it out of the picture. Taking the request
    // clears it, so a failed save is reported once and not retried every frame.
    if (scene.screenshotPending()) {
        std::string path = scene.takeScreenshotRequest();
        std::string error;
        lastScreenshotOk_ = capture(path, &error);
        if (!lastScreenshotOk_) reportError("screenshot " + path + " not saved: " + error);
    }
    // The counters are already taken, so the overlay's own draws are not in them; the cpuMs it
    // receives is still the previous frame's.
    if (overlay_) overlay_->draw(world, stats_, frameStats_);
    backend_->endFrame();
    // Counted from the start of the call, so it includes the swap of the previous frame.
    stats_.cpuMs = nowMs() - start;
    scene.stats() = stats_;
    pending_ = window_ != nullptr;
    pendingTriangles_ = stats_.triangles;
    // Nothing is on screen yet: the first frame goes up at once, its own time
    // standing in for the frame before it.
    if (pending_ && lastPresent_ < 0) {
        lastPresent_ = start;
        present();
    }
}

void Renderer::present() {
    // Makes a second call harmless, and guards window_, which is null when headless.
    if (!pending_) return;
    pending_ = false;
    window_->swapBuffers();
    double presented = nowMs();
    // The time between two swaps, paired with the triangles of the frame just shown.
    frameStats_.add(presented - lastPresent_, pendingTriangles_);
    lastPresent_ = presented;
}

}  // namespace engine
