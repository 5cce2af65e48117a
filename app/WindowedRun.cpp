#include "app/WindowedRun.h"

#include <chrono>

#include "app/OutputFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/BackgroundAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace bendway {

using namespace engine;

std::future<OpenedWindow> openWindow(const Options& o, const std::string& settingsPath) {
    WindowOptions wo;
    wo.title = "Bendway";
    wo.settings = settingsPath.empty() ? WindowSettings{} : WindowSettings::load(settingsPath);
    if (o.size) {
        wo.settings.width = o.size->first;
        wo.settings.height = o.size->second;
    }
    if (o.fullscreen) wo.settings.fullscreen = true;
    if (o.windowed || !o.screenshot.empty()) wo.settings.fullscreen = false;
    return std::async(std::launch::async, [wo] {
        OpenedWindow opened;
        opened.window = Window::create(wo, &opened.error);
        if (opened.window) opened.window->releaseContext();
        return opened;
    });
}

int runWindowed(World& world, const Options& o, const std::string& settingsPath,
                std::future<OpenedWindow> opening) {
    OpenedWindow opened = opening.get();
    if (!opened.window) {
        reportError(opened.error);
        return 1;
    }
    std::unique_ptr<Window> window = std::move(opened.window);
    window->takeContext();

    // The autopilot drives through scripted input; the keyboard stays out of it.
    SdlInput* sdlInput = nullptr;
    if (!o.autopilot) {
        auto backend = std::make_unique<SdlInput>();
        sdlInput = backend.get();
        world.input().setBackend(std::move(backend));
    }
    window->addEventListener([&](const SDL_Event& e) {
        if (sdlInput) sdlInput->handleEvent(e);
    });
    auto resize = [&](int w, int h) {
        world.input().setScreenSize(w, h);
        world.ui().setScreenSize(w, h);
    };
    window->onResized = resize;
    window->onFocusChanged = [&](bool focused) { world.setFocused(focused); };
    resize(window->width(), window->height());

    auto renderer = Renderer::create(window.get());
    // The sound device opens while the first frames draw. Input and the
    // renderer are set up first: SDL's subsystems start one at a time.
    auto sdl = std::make_unique<SdlAudioDevice>();
    auto* sdlDevice = sdl.get();
    auto background = std::make_unique<BackgroundAudioDevice>(std::move(sdl));
    auto* device = background.get();
    world.setAudio(std::make_unique<Audio>(std::move(background)));
    UiDrawList ui;
    auto buildUi = [&] {
        ui.clear();
        world.ui().buildDrawList(ui);
    };
    bool firstFrame = true;
    auto draw = [&] {
        buildUi();
        renderer->renderFrame(world, ui);
        if (firstFrame) world.log().line("first frame presented");
        firstFrame = false;
    };
    // Unpaced runs keep the simulated real time of headless runs, so the same
    // seed gives the same picture.
    bool unpaced = o.unpaced || !o.screenshot.empty();
    if (!unpaced)
        world.time().realClock = [origin = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
        };

    int status = 0;
    if (unpaced) {
        // A screenshot alone draws only its last step; the others still build
        // their frame, because glyphs enter the atlas in the order text is
        // first built and another order would move pixels of the picture.
        RenderFrame unused;
        auto buildOnly = [&] {
            buildUi();
            world.render().buildFrame(unused, renderer->width(), renderer->height());
        };
        bool drawEvery = o.unpaced || !o.frameStats.empty();
        world.renderHook = drawEvery ? std::function<void()>(draw) : buildOnly;
        for (int i = 1; (o.frames == 0 || i <= o.frames) && window->pumpEvents() &&
                        !world.quitRequested();
             ++i) {
            if (i == o.frames) {
                if (!o.screenshot.empty()) world.render().saveScreenshot(o.screenshot);
                world.renderHook = draw;
            }
            world.step();
        }
        if (!o.screenshot.empty() && !renderer->lastScreenshotSaved()) status = 1;
    } else {
        FramePacer pacer;
        int stepsRun = 0;
        while (window->pumpEvents() && !world.quitRequested() &&
               (o.frames == 0 || stepsRun < o.frames)) {
            int due = pacer.stepsDue();
            if (due == 0) {
                pacer.waitForNextStep();
                continue;
            }
            for (int i = 0;
                 i < due && !world.quitRequested() && (o.frames == 0 || stepsRun < o.frames);
                 ++i, ++stepsRun) {
                world.renderHook = i == due - 1 ? std::function<void()>(draw) : nullptr;
                world.step();
            }
        }
    }
    if (!o.frameStats.empty() &&
        !writeOutput(toJson(renderer->frameStats().summary()).dump() + "\n", o.frameStats,
                     "frame statistics"))
        status = 1;
    world.renderHook = nullptr;
    device->opened();
    if (!sdlDevice->problem().empty()) world.log().line(sdlDevice->problem());
    if (!settingsPath.empty() && o.screenshot.empty() && !window->settings().save(settingsPath))
        world.log().line("window settings not saved to " + settingsPath);
    return status;
}

}  // namespace bendway
