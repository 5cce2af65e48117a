// The replay file (--record, --replay, the end screens' SAVE REPLAY): a
// header of what decides the run besides its input, then the input tape.
//
//   bendway-replay 1
//   build <id>              the build that made it; no other plays it
//   seed <n>
//   scene <name>            the scene the run started in
//   platform desktop|phone|dev
//   autopilot 0|1           an unattended run (its driving is in the tape)
//   switches <d> <c> <l> <m>
//                           --delete-prefs, --unlock-all-cars, --unlock-all-levels, --unlock-modes
//   started <unix seconds>
//   store <n>               the progress store as the run found it, then n lines
//   int|float|string <written 0|1> <key> <value>
//   <the tape: step lines, then "end <steps>">
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/input/InputTape.h"
#include "engine/prefs/PrefStore.h"
#include "game/scenes/MainMenuScene.h"

namespace bendway {

inline constexpr int REPLAY_FORMAT = 1;

struct StoredValue {
    engine::PrefStore::Type type = engine::PrefStore::Type::Int;
    std::string key, value;  // the value in its text form
    bool written = false;    // set by the run's options, so the run's report lists it
};

struct ReplayHeader {
    uint64_t seed = 0;
    std::string scene;
    engine::Platform platform = engine::Platform::Desktop;
    bool autopilot = false;
    scenes::MenuSwitches switches;
    int64_t startedAt = 0;
    std::vector<StoredValue> store;
};

struct Replay {
    ReplayHeader header;
    engine::Tape tape;
};

// Every value in the store, as a header keeps it.
std::vector<StoredValue> storeSnapshot(const engine::PrefStore& store);
// Fills a fresh store with a snapshot; only the values marked written count as written.
void presetStore(engine::PrefStore& store, const std::vector<StoredValue>& values);

std::string headerText(const ReplayHeader& header);
// The replay in `path`, or none with one line in `problem` naming the file
// and, past the header, the step.
std::optional<Replay> readReplay(const std::string& path, std::string* problem);

}  // namespace bendway
