// The game's window: an SDL2 window with an OpenGL 3.3 core context. Pumps
// the system's events and hands each to the listeners (input, overlay).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WindowSettings.h"

union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Window";
    WindowSettings settings;
    bool vsync = true;
    bool hidden = false;  // tests and benchmarks may draw without showing
};

class Window {
  public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // The window, or null with the reason in `error` (no display, no
    // OpenGL 3.3 core context). The app reports it and exits non-zero.
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every queued event: the window's own (resize, focus,
    // fullscreen keys), then each listener's. False once closing is asked for.
    bool pumpEvents();
    bool closeRequested() const { return closeRequested_; }
    // Returns an id for removeEventListener.
    int addEventListener(EventListener listener);
    void removeEventListener(int id);
    // Called with false when the window loses the keyboard focus, true when it gets it back.
    std::function<void(bool focused)> onFocusChanged;
    std::function<void(int width, int height)> onResized;

    void swapBuffers();
    // Moves the GL context between threads: the thread that made the window
    // lets go of it, then the thread that draws takes it.
    void releaseContext();
    void takeContext();
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Drawable size in pixels.
    int width() const;
    int height() const;
    // Size and mode to remember for the next start (windowed size, even while fullscreen).
    WindowSettings settings() const;
    // Asks the display to swap on its refresh, or stops that. False when it
    // refuses (Xvfb does): the caller's frame pacing must then hold the rate.
    bool setVsync(bool on);
    bool vsyncActive() const { return vsync_; }
    // The size of the window when not fullscreen; a fullscreen window takes
    // it on its way back.
    void setWindowedSize(int width, int height);
    // Where the GL context came from, for logs ("Mesa llvmpipe ...").
    const std::string& glRenderer() const { return glRenderer_; }

    // Opaque SDL handles for the render back end and overlay.
    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

  private:
    Window() = default;
    void handle(const SDL_Event& e);

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool closeRequested_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    std::string glRenderer_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
