#include "app/WindowedRun.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace bendway {

using namespace engine;

int runWindowed(World& world, const Options& o, const std::string& settingsPath, SdlInput* live) {
    WindowOptions wo;
    wo.title = "Bendway";
    wo.settings = settingsPath.empty() ? WindowSettings{} : WindowSettings::load(settingsPath);
    if (o.size) {
        wo.settings.width = o.size->first;
        wo.settings.height = o.size->second;
    }
    if (o.fullscreen) wo.settings.fullscreen = true;
    if (o.windowed || !o.screenshot.empty()) wo.settings.fullscreen = false;
    std::string error;
    auto window = Window::create(wo, &error);
    if (!window) {
        reportError(error);
        return 1;
    }

    auto device = std::make_unique<SdlAudioDevice>();
    auto* sdlDevice = device.get();
    world.setAudio(std::make_unique<Audio>(std::move(device)));
    if (!sdlDevice->problem().empty()) world.log().line(sdlDevice->problem());

    if (live) window->addEventListener([live](const SDL_Event& e) { live->handleEvent(e); });
    // A replay plays the recorded sizes and focus; the window only shows it.
    const bool replaying = !o.replay.empty();
    auto resize = [&](int w, int h) {
        world.input().setScreenSize(w, h);
        world.ui().setScreenSize(w, h);
    };
    if (!replaying) {
        window->onResized = resize;
        window->onFocusChanged = [&](bool focused) { world.setFocused(focused); };
        resize(window->width(), window->height());
    }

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
    if (o.screenshot.empty() && !replaying)
        world.time().realClock = [&time = world.time(), &pacer, counted = 0L]() mutable {
            long dropped = pacer.droppedSteps() - counted;
            counted += dropped;
            return time.realtimeSinceStartup + STEP_SECONDS + double(dropped) * STEP_SECONDS;
        };

    int status = 0;
    if (!o.screenshot.empty()) {
        // Only the last step is drawn; the others still build their frame,
        // because glyphs enter the atlas in the order text is first built and
        // another order would move pixels of the picture.
        RenderFrame unused;
        world.renderHook = [&] {
            buildUi();
            world.render().buildFrame(unused, renderer->width(), renderer->height());
        };
        for (int i = 1; i <= o.frames && window->pumpEvents() && !world.quitRequested();
             ++i) {
            if (i == o.frames) {
                world.render().saveScreenshot(o.screenshot);
                world.renderHook = draw;
            }
            world.step();
        }
        if (!renderer->lastScreenshotSaved()) status = 1;
    } else {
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
    world.renderHook = nullptr;
    world.time().realClock = nullptr;  // it reads the pacer, which goes now
    if (!settingsPath.empty() && o.screenshot.empty() && !window->settings().save(settingsPath))
        world.log().line("window settings not saved to " + settingsPath);
    return status;
}

}  // namespace bendway
