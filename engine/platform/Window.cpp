/*
 * Opens an SDL window with its GL context and keeps the window's mode, size and close request up
 * to date. create() builds everything in order and returns either a complete window or null. After
 * that pumpEvents() drives the state: handle() reacts to each event before the listeners see it.
 * The windowed size is held apart from the real one, so that it outlives a spell in fullscreen and
 * settings() can report it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

static SDL_Window* sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a display: ") + SDL_GetError());
    // With no display SDL falls back to drivers that show nothing, where a
    // window would run unseen for ever; they are used only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, a fallback to "dummy" is refused; with SDL_VIDEODRIVER=dummy the
    // same driver is accepted.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot open a display: none found (DISPLAY and WAYLAND_DISPLAY unset?)");
    }

    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    const WindowSettings& s = options.settings;
    w->windowedWidth_ = s.width;
    w->windowedHeight_ = s.height;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("cannot create a window with OpenGL: ") + SDL_GetError());
    }
    // From here the Window owns the handle: an early return below runs ~Window, which destroys
    // whatever exists and shuts video down. The error text is built before that happens.
    w->window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail(std::string("OpenGL 3.3 core is not available: ") + SDL_GetError());
    w->context_ = context;
    // epoxy gives the version as major times ten plus minor, so 3.1 is 31 and is reported as
    // "3.1". It needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 core is not available: the driver offers only " +
                    std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10));
    if (auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) w->glRenderer_ = r;
    w->setVsync(options.vsync);
    // Comes after the windowed size is stored and the window exists, because setFullscreen() works
    // on both.
    if (s.fullscreen) w->setFullscreen(true);
    return w;
}

Window::~Window() {
    // The context goes before the window it draws to. Either may be null when create() gave up
    // halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A context can be current on only one thread at a time, so this must run on the old thread before
// takeContext() runs on the new one.
void Window::releaseContext() {
    SDL_GL_MakeCurrent(sdl(window_), nullptr);
}

void Window::takeContext() {
    SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_));
}

bool Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        // By index: a listener may add another while events are handed out.
        for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
    }
    // Nothing clears the request once it is set, so later calls keep returning false.
    return !closeRequested_;
}

int Window::addEventListener(EventListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Window::removeEventListener(int id) {
    // An unknown id matches nothing and is harmless; ids come from a counter and are not handed
    // out again after a removal.
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_KEYDOWN: {
            // Without this, holding F11 down would flip the mode again and again.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            bool altEnter =
                (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (k == SDLK_F11 || altEnter) toggleFullscreen();
            break;
        }
        case SDL_WINDOWEVENT:
            // SDL has one event queue for all windows, so events of another window must not resize
            // or close this one.
            if (e.window.windowID != SDL_GetWindowID(sdl(window_))) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Sizes seen in fullscreen are the desktop's and would overwrite the size to
                    // go back to. The callback gets the drawable size in pixels, which on a
                    // high-DPI display differs from the window size stored here.
                    if (!fullscreen_)
                        SDL_GetWindowSize(sdl(window_), &windowedWidth_, &windowedHeight_);
                    if (onResized) onResized(width(), height());
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onFocusChanged) onFocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (onFocusChanged) onFocusChanged(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(sdl(window_));
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Has to be read before the switch, while the window still has its windowed size.
    if (on) SDL_GetWindowSize(sdl(window_), &windowedWidth_, &windowedHeight_);
    // The flag follows what SDL accepted: if leaving fullscreen fails, fullscreen_ stays true and
    // the resize below is skipped.
    if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    if (!fullscreen_) SDL_SetWindowSize(sdl(window_), windowedWidth_, windowedHeight_);
}

bool Window::setVsync(bool on) {
    // vsync_ becomes true only when vsync was asked for and SDL accepted it; a refused request
    // leaves it false, and the caller gets false.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return vsync_ == on;
}

void Window::setWindowedSize(int width, int height) {
    windowedWidth_ = width;
    windowedHeight_ = height;
    // In fullscreen the size is only stored; setFullscreen(false) applies it.
    if (!fullscreen_) SDL_SetWindowSize(sdl(window_), width, height);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
    return h;
}

WindowSettings Window::settings() const {
    WindowSettings s;
    // Keeps both sides at least 1, even if a zero size was stored.
    s.width = std::max(windowedWidth_, 1);
    s.height = std::max(windowedHeight_, 1);
    s.fullscreen = fullscreen_;
    return s;
}

}  // namespace engine
