/*
 * Carries a run from parsed options to an exit status. A header that decides the run is either
 * read from a replay or built from the options; the world, its progress store and its scenes are
 * then set up from it. Input comes from a tape, live SDL or a script, and passes through a
 * recorder in each case. The run then steps headless or in a window, and the recording and the
 * report are written last. Signals only set a flag, which is polled between steps.
 */
#include "app/Runner.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>

#include "app/OutputFile.h"
#include "app/ReplayFile.h"
#include "app/Scenes.h"
#include "app/WindowedRun.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/RecordingInput.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/ScreenReport.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameSettings.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using namespace engine;

namespace {

// Written by the signal handler and read by the run loop; volatile sig_atomic_t is the type the
// language provides for this. Zero means that no signal has come.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

// SIGINT and SIGTERM end the run between steps, so that the store closes and
// the report is written. A file-size limit or a closed pipe makes the write
// fail, and its writer says so, instead of killing the game without a word.
void takeSignals() {
    struct sigaction stop {};
    // The zeroed flags leave out SA_RESTART, so a blocking call may return early when the signal
    // arrives instead of being resumed.
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

// What decides the run besides its input, from the command line; the store
// is added once the options have written to it.
ReplayHeader headerOf(const Options& o) {
    ReplayHeader h;
    // The clock is used only when no seed was given. The chosen number goes into the header and
    // the report, so such a run can be repeated.
    h.seed = o.seedGiven ? o.seed
                         : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    h.scene = o.scene;
    h.platform = o.phone ? Platform::Phone : o.dev ? Platform::Dev : Platform::Desktop;
    h.autopilot = o.autopilot;
    h.switches = {o.deletePrefs, o.unlockAllCars, o.unlockAllLevels, o.unlockModes};
    h.startedAt = int64_t(std::time(nullptr));
    return h;
}

// Also used for the window choice and the replays folder, so these stay beside the progress file.
// The default path is cut at its last slash: /a/b/progress.db gives /a/b.
std::string dataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    std::string path = defaultProgressPath();
    return path.substr(0, path.find_last_of('/'));
}

std::unique_ptr<PrefStore> openProgress(const Options& o) {
    // Without a named folder, a headless run neither reads nor changes the player's own progress.
    if (o.headless && o.dataDir.empty()) return PrefStore::inMemory();
    std::string path = dataFolder(o) + "/progress.db";
    std::string problem;
    auto store = PrefStore::openFile(path, &problem);
    // The problem is printed but doesn't end the run, which goes on with the store that openFile
    // returned.
    if (!problem.empty()) reportError(problem);
    return store;
}

void applySettings(const Options& o, PrefStore& prefs) {
    for (auto& [k, v] : o.setInts) prefs.setInt(k, v);
    for (auto& [k, v] : o.setFloats) prefs.setFloat(k, v);
    for (auto& [k, v] : o.setStrings) prefs.setString(k, v);
    // Comes after the --set-int values, so --no-ads wins over an assignment to the same key. The
    // level map form below wins in the same way.
    if (o.noAds) prefs.setInt(keys::ADS_REMOVED, 1);
    if (o.levelMapForm) prefs.setInt(keys::LEVEL_MAP_FORM, *o.levelMapForm);
}

// Collects the final state once the run is over. Of the store it lists only the keys marked as
// written, not all that the player's file holds.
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
            // A key with no type has no value to print and is left out.
            case PrefStore::Type::None: break;
        }
    }
    r["prefs"] = std::move(prefs);
    return r;
}

}  // namespace

void setUpProgress(World& world, const Options& o) {
    world.setPrefs(openProgress(o));
    // The order counts: the store must be in place before values are written to it, and the
    // volumes are applied last so that those just set take part.
    applySettings(o, world.prefs());
    if (!o.headless) keepWindowChoice(o, world.prefs(), dataFolder(o) + "/window.txt");
    applyStoredVolumes(world);
}

bool stopRequested() {
    return stopSignal != 0;
}

int runSteps(World& world, int frames) {
    int steps = 0;
    // The conditions are tested before each step, so a quit or a signal lets the current step
    // finish, and a count of zero runs none.
    for (; steps < frames && !world.quitRequested() && !stopRequested(); ++steps) world.step();
    return steps;
}

// Returns 2 for an unknown scene and 1 for a replay that can't be read, an exception, or a
// recording or report that can't be written. A failing window run passes on its own status.
int runGame(const Options& given) {
    takeSignals();
    std::optional<Replay> replay;
    if (!given.replay.empty()) {
        std::string problem;
        replay = readReplay(given.replay, &problem);
        if (!replay) {
            reportError(problem);
            return 1;
        }
    }
    // A copy, so the header stays usable after the replay's tape has been moved away below.
    ReplayHeader header = replay ? replay->header : headerOf(given);
    Options o = given;
    WorldOptions wo;
    wo.seed = header.seed;
    wo.platform = header.platform;
    wo.headless = o.headless;
    wo.autopilot = header.autopilot;
    World world(wo);
    world.log().enabled = o.log;
    // A replay never touches the player's progress.
    if (replay) {
        world.setPrefs(PrefStore::inMemory());
        presetStore(world.prefs(), header.store);
        applyStoredVolumes(world);
    } else {
        setUpProgress(world, o);
        // Taken after the options have written to the store and before a scene is built, so that
        // it holds what the run starts from.
        header.store = storeSnapshot(world.prefs());
    }
    registerScenes(world.scenes(), header.switches);

    // The default name is filled in before the header becomes text, so the recording names the
    // scene that really ran.
    if (header.scene.empty()) header.scene = firstScene(world.scenes());
    if (!world.scenes().has(header.scene)) {
        std::string known;
        for (auto& n : world.scenes().names()) known += " " + n;
        std::cerr << "bendway: no scene named \"" << header.scene << "\"; scenes:" << known << "\n";
        return 2;
    }

    // Every run is recorded, for --record and the end screens' SAVE REPLAY.
    SdlInput* live = nullptr;
    std::unique_ptr<InputBackend> source;
    if (replay) {
        // The tape decides the length and the window's size.
        const Tape& tape = replay->tape;
        // A count from the command line can shorten a replay but not extend it: --frames 600 on a
        // tape of 450 steps runs 450, and without --frames the whole tape plays.
        o.frames = o.frames > 0 ? int(std::min<int64_t>(o.frames, tape.length)) : int(tape.length);
        if (!tape.steps.empty()) {
            Vec2 size = tape.steps.front().frame.screenSize;
            o.size = std::make_pair(int(size.x), int(size.y));
        }
        o.windowed = true;
        // The tape is moved out here, so its length and first frame had to be read above. The
        // callback gives each size to both the input and the UI, which keep their own.
        source = std::make_unique<ReplayInput>(world, std::move(replay->tape), [&world](Vec2 s) {
            world.input().setScreenSize(int(s.x), int(s.y));
            world.ui().setScreenSize(int(s.x), int(s.y));
        });
    } else if (!o.headless && !o.autopilot) {
        auto sdl = std::make_unique<SdlInput>();
        // A borrowed pointer for the window loop. Ownership passes to the recorder and then to the
        // world's input, and live stays null for replays, headless runs and the autopilot.
        live = sdl.get();
        source = std::move(sdl);
    } else {
        // The autopilot drives through scripted input.
        source = std::make_unique<ScriptedInput>();
    }
    auto owned = std::make_unique<RecordingInput>(world, std::move(source), headerText(header),
                                                  dataFolder(o) + "/replays", header.startedAt);
    // Taken before ownership moves to the world's input, since the recording still has to be saved
    // from here after the run.
    RecordingInput& recording = *owned;
    world.input().setBackend(std::move(owned));
    auto saveRecording = [&] {
        std::string problem;
        // Counts as success when no --record file was asked for.
        if (o.record.empty() || recording.save(o.record, &problem)) return true;
        reportError(problem);
        return false;
    };

    // The window opens while the first scene builds.
    std::future<OpenedWindow> window;
    // A tape without steps must not open a window, because there a count of 0 means to run until
    // the player quits.
    const bool windowed = !o.headless && !(replay && o.frames == 0);
    if (windowed) window = openWindow(askedDisplay(o, world.prefs()));
    try {
        world.scenes().loadNow(header.scene);
        if (o.headless) {
            runSteps(world, o.frames);
        } else if (!windowed) {
            // A replay with no step recorded: nothing to play.
        } else if (int status = runWindowed(world, o, live, std::move(window)); status != 0) {
            // Saved on this path too, so the input up to the failure is kept; the window's status
            // is returned whether or not the save works.
            saveRecording();
            return status;
        }
    } catch (const std::exception& e) {
        reportError(e.what());
        saveRecording();
        return 1;
    }
    // If the recording can't be saved, the run ends here with 1 and no report is written.
    if (!saveRecording()) return 1;
    if (!o.report.empty() &&
        !writeOutput(buildReport(world, header.seed).dump() + "\n", o.report, "report"))
        return 1;
    // Follows the shell's convention for a run ended by a signal: SIGINT is 2 and gives 130,
    // SIGTERM is 15 and gives 143. The recording and report have been written by then.
    return stopRequested() ? 128 + stopSignal : 0;
}

}  // namespace bendway
