#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/OutputFile.h"
#include "app/Scenes.h"
#include "app/WindowedRun.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/ScreenReport.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using namespace engine;

namespace {

uint64_t chooseSeed(const Options& o) {
    if (o.seedGiven) return o.seed;
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string dataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    std::string path = defaultProgressPath();
    return path.substr(0, path.find_last_of('/'));
}

std::unique_ptr<PrefStore> openProgress(const Options& o) {
    if (o.headless && o.dataDir.empty()) return PrefStore::inMemory();
    std::string path = dataFolder(o) + "/progress.db";
    std::string problem;
    auto store = PrefStore::openFile(path, &problem);
    if (!problem.empty()) reportError(problem);
    return store;
}

void applySettings(const Options& o, PrefStore& prefs) {
    for (auto& [k, v] : o.setInts) prefs.setInt(k, v);
    for (auto& [k, v] : o.setFloats) prefs.setFloat(k, v);
    for (auto& [k, v] : o.setStrings) prefs.setString(k, v);
    if (o.noAds) prefs.setInt(keys::ADS_REMOVED, 1);
    if (o.levelMapForm) prefs.setInt(keys::LEVEL_MAP_FORM, *o.levelMapForm);
}

Json buildReport(World& world, uint64_t seed) {
    Json r = Json::object();
    r["scene"] = world.scenes().activeScene();
    r["frames"] = world.time().frameCount;
    r["seed"] = seed;
    r["gameTime"] = world.time().time;
    r["objects"] = uint64_t(world.objects().size());
    r["screen"] = screenReport(world.ui());
    world.report().fill(r);
    Json prefs = Json::object();
    for (auto& key : world.prefs().writtenKeys()) {
        switch (world.prefs().typeOf(key)) {
            case PrefStore::Type::Int: prefs[key] = world.prefs().getInt(key); break;
            case PrefStore::Type::Float: prefs[key] = world.prefs().getFloat(key); break;
            case PrefStore::Type::String: prefs[key] = world.prefs().getString(key); break;
            case PrefStore::Type::None: break;
        }
    }
    r["prefs"] = std::move(prefs);
    return r;
}

}  // namespace

int runSteps(World& world, int frames) {
    int steps = 0;
    for (; steps < frames && !world.quitRequested(); ++steps) world.step();
    return steps;
}

int runGame(const Options& o) {
    uint64_t seed = chooseSeed(o);
    WorldOptions wo;
    wo.seed = seed;
    wo.platform = o.phone ? Platform::Phone : o.dev ? Platform::Dev : Platform::Desktop;
    wo.headless = o.headless;
    wo.autopilot = o.autopilot;
    World world(wo);
    world.log().enabled = o.log;
    registerScenes(world.scenes(),
                   {o.deletePrefs, o.unlockAllCars, o.unlockAllLevels, o.unlockModes});

    std::string scene = o.scene.empty() ? firstScene(world.scenes()) : o.scene;
    if (!world.scenes().has(scene)) {
        std::string known;
        for (auto& n : world.scenes().names()) known += " " + n;
        std::cerr << "bendway: no scene named \"" << scene << "\"; scenes:" << known << "\n";
        return 2;
    }
    // The window opens while the progress store opens and the first scene builds.
    std::string windowSettings = dataFolder(o) + "/window.txt";
    std::future<OpenedWindow> window;
    if (!o.headless) window = openWindow(o, windowSettings);
    world.setPrefs(openProgress(o));
    applySettings(o, world.prefs());
    try {
        world.scenes().loadNow(scene);
        if (o.headless) {
            runSteps(world, o.frames);
        } else if (int status = runWindowed(world, o, windowSettings, std::move(window));
                   status != 0) {
            return status;
        }
    } catch (const std::exception& e) {
        reportError(e.what());
        return 1;
    }
    if (!o.report.empty() &&
        !writeOutput(buildReport(world, seed).dump() + "\n", o.report, "report"))
        return 1;
    return 0;
}

}  // namespace bendway
