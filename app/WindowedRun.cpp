#include "app/WindowedRun.h"

#include "app/OutputFile.h"
#include "app/Runner.h"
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
#include "engine/prefs/PrefStore.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameSettings.h"

namespace bendway {

using namespace engine;

namespace {

void noteVsync(World& world, const Window& window, bool asked) {
    if (asked && !window.vsyncActive())
        world.log().line("vsync refused by the display: the frame cap paces the frames");
}

// Brings the window and the pacing in line with the stored settings, which
// the settings screen changes, after keeping what the player did to the
// window itself (F11, dragging its border). `seen` is the store's change
// count last read, so an unchanged store is not read again every frame.
void followDisplaySettings(World& world, Window& window, FramePacer& pacer,
                           DisplaySettings& applied, uint64_t& seen) {
    PrefStore& prefs = world.prefs();
    if (WindowSettings now = window.settings(); now != applied.window) {
        storeWindow(prefs, now);
        applied.window = now;
    }
    if (prefs.changes() == seen) return;
    seen = prefs.changes();
    DisplaySettings wanted = storedDisplay(prefs);
    if (wanted == applied) return;
    const WindowSettings& w = wanted.window;
    if (w.width != applied.window.width || w.height != applied.window.height)
        window.setWindowedSize(w.width, w.height);
    if (w.fullscreen != applied.window.fullscreen) window.setFullscreen(w.fullscreen);
    if (wanted.vsync != applied.vsync) {
        window.setVsync(wanted.vsync);
        noteVsync(world, window, wanted.vsync);
    }
    pacer.setFrameCap(wanted.frameCap);
    applied = wanted;
}

}  // namespace

DisplaySettings askedDisplay(const Options& o, const PrefStore& prefs) {
    DisplaySettings display = storedDisplay(prefs);
    if (o.size) {
        display.window.width = o.size->first;
        display.window.height = o.size->second;
    }
    if (o.fullscreen) display.window.fullscreen = true;
    if (o.windowed || !o.screenshot.empty()) display.window.fullscreen = false;
    return display;
}

void keepWindowChoice(const Options& o, PrefStore& prefs, const std::string& oldWindowFile) {
    adoptWindowFile(prefs, oldWindowFile);
    // The command line's window is kept as a change made in the window is; a
    // screenshot's is only for the picture.
    if (o.screenshot.empty()) storeWindow(prefs, askedDisplay(o, prefs).window);
}

std::future<OpenedWindow> openWindow(const DisplaySettings& display) {
    WindowOptions wo;
    wo.title = "Bendway";
    wo.settings = display.window;
    wo.vsync = display.vsync;
    return std::async(std::launch::async, [wo] {
        OpenedWindow opened;
        opened.window = Window::create(wo, &opened.error);
        if (opened.window) opened.window->releaseContext();
        return opened;
    });
}

int runWindowed(World& world, const Options& o, SdlInput* live,
                std::future<OpenedWindow> opening) {
    OpenedWindow opened = opening.get();
    if (!opened.window) {
        reportError(opened.error);
        return 1;
    }
    std::unique_ptr<Window> window = std::move(opened.window);
    window->takeContext();
    const DisplaySettings display = askedDisplay(o, world.prefs());
    // A replay plays the recorded sizes and focus and keeps nothing; the
    // window only shows it.
    const bool replaying = !o.replay.empty();

    if (live) window->addEventListener([live](const SDL_Event& e) { live->handleEvent(e); });
    auto resize = [&](int w, int h) {
        world.input().setScreenSize(w, h);
        world.ui().setScreenSize(w, h);
    };
    if (!replaying) {
        window->onResized = resize;
        window->onFocusChanged = [&](bool focused) { world.setFocused(focused); };
        resize(window->width(), window->height());
    }
    noteVsync(world, *window, display.vsync);

    auto renderer = Renderer::create(window.get());
    // The sound device opens while the first frames draw. Input and the
    // renderer are set up first: SDL's subsystems start one at a time.
    auto sdl = std::make_unique<SdlAudioDevice>();
    auto* sdlDevice = sdl.get();
    auto background = std::make_unique<BackgroundAudioDevice>(std::move(sdl));
    auto* device = background.get();
    world.setAudio(std::make_unique<Audio>(std::move(background)));  // keeps the player's volumes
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
    // Real time runs a step a step, as in headless runs, plus the steps the
    // pacer had to drop: it keeps up with the clock on the wall, and a
    // recording need keep it only where steps were dropped. Unpaced runs keep
    // the simulated real time, so the same seed gives the same picture; a
    // replay plays the recorded real time.
    const bool unpaced = o.unpaced || !o.screenshot.empty();
    FramePacer pacer;
    pacer.setFrameCap(display.frameCap);
    if (!unpaced && !replaying)
        world.time().realClock = [&time = world.time(), &pacer, counted = 0L]() mutable {
            long dropped = pacer.droppedSteps() - counted;
            counted += dropped;
            return time.realtimeSinceStartup + STEP_SECONDS + double(dropped) * STEP_SECONDS;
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
                        !world.quitRequested() && !stopRequested();
             ++i) {
            if (i == o.frames) {
                if (!o.screenshot.empty()) world.render().saveScreenshot(o.screenshot);
                world.renderHook = draw;
            }
            world.step();
        }
        if (!o.screenshot.empty() && !stopRequested() && !renderer->lastScreenshotSaved())
            status = 1;
    } else {
        DisplaySettings applied = display;
        applied.window = window->settings();
        uint64_t seenChanges = world.prefs().changes();
        int stepsRun = 0;
        while (window->pumpEvents() && !world.quitRequested() && !stopRequested() &&
               (o.frames == 0 || stepsRun < o.frames)) {
            if (!replaying) followDisplaySettings(world, *window, pacer, applied, seenChanges);
            int due = pacer.stepsDue();
            if (due == 0) {
                renderer->present();
                pacer.waitForNextStep();
                continue;
            }
            for (int i = 0; i < due && !world.quitRequested() && !stopRequested() &&
                            (o.frames == 0 || stepsRun < o.frames);
                 ++i, ++stepsRun) {
                world.renderHook = i == due - 1 ? std::function<void()>(draw) : nullptr;
                world.step();
            }
        }
    }
    renderer->present();
    if (!o.frameStats.empty() &&
        !writeOutput(toJson(renderer->frameStats().summary()).dump() + "\n", o.frameStats,
                     "frame statistics"))
        status = 1;
    world.renderHook = nullptr;
    world.time().realClock = nullptr;  // it reads the pacer, which goes now
    device->opened();
    if (!sdlDevice->problem().empty()) world.log().line(sdlDevice->problem());
    return status;
}

}  // namespace bendway
