#include "app/WindowedRun.h"


#include "app/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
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
// window itself (F11, dragging its border).
void followDisplaySettings(World& world, Window& window, FramePacer& pacer,
                           DisplaySettings& applied) {
    PrefStore& prefs = world.prefs();
    if (WindowSettings now = window.settings(); now != applied.window) {
        storeWindow(prefs, now);
        applied.window = now;
    }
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

int runWindowed(World& world, const Options& o, SdlInput* live) {
    PrefStore& prefs = world.prefs();
    const bool screenshot = !o.screenshot.empty();
    // A replay plays the recorded sizes and focus and keeps nothing; the
    // window only shows it.
    const bool replaying = !o.replay.empty();
    DisplaySettings display = askedDisplay(o, prefs);
    WindowOptions wo;
    wo.title = "Bendway";
    wo.settings = display.window;
    wo.vsync = display.vsync;
    std::string error;
    auto window = Window::create(wo, &error);
    if (!window) {
        reportError(error);
        return 1;
    }

    auto device = std::make_unique<SdlAudioDevice>();
    auto* sdlDevice = device.get();
    world.setAudio(std::make_unique<Audio>(std::move(device)));  // keeps the player's volumes
    if (!sdlDevice->problem().empty()) world.log().line(sdlDevice->problem());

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
    UiDrawList ui;
    auto buildUi = [&] {
        ui.clear();
        world.ui().buildDrawList(ui);
    };
    auto draw = [&] {
        buildUi();
        renderer->renderFrame(world, ui);
    };
    // Real time runs a step a step, as in headless runs, plus the steps the
    // pacer had to drop: it keeps up with the clock on the wall, and a
    // recording need keep it only where steps were dropped. Screenshot runs
    // step unpaced and keep the simulated real time, so the same seed gives
    // the same picture; a replay plays the recorded real time.
    FramePacer pacer;
    pacer.setFrameCap(display.frameCap);
    if (!screenshot && !replaying)
        world.time().realClock = [&time = world.time(), &pacer, counted = 0L]() mutable {
            long dropped = pacer.droppedSteps() - counted;
            counted += dropped;
            return time.realtimeSinceStartup + STEP_SECONDS + double(dropped) * STEP_SECONDS;
        };

    int status = 0;
    if (screenshot) {
        // Only the last step is drawn; the others still build their frame,
        // because glyphs enter the atlas in the order text is first built and
        // another order would move pixels of the picture.
        RenderFrame unused;
        world.renderHook = [&] {
            buildUi();
            world.render().buildFrame(unused, renderer->width(), renderer->height());
        };
        for (int i = 1;
             i <= o.frames && window->pumpEvents() && !world.quitRequested() && !stopRequested();
             ++i) {
            if (i == o.frames) {
                world.render().saveScreenshot(o.screenshot);
                world.renderHook = draw;
            }
            world.step();
        }
        if (!stopRequested() && !renderer->lastScreenshotSaved()) status = 1;
    } else {
        DisplaySettings applied = display;
        applied.window = window->settings();
        int stepsRun = 0;
        while (window->pumpEvents() && !world.quitRequested() && !stopRequested() &&
               (o.frames == 0 || stepsRun < o.frames)) {
            if (!replaying) followDisplaySettings(world, *window, pacer, applied);
            int due = pacer.stepsDue();
            if (due == 0) {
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
    world.renderHook = nullptr;
    world.time().realClock = nullptr;  // it reads the pacer, which goes now
    return status;
}

}  // namespace bendway
