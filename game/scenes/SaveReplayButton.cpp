/*
 * Puts a save button and a message line on a screen; a press writes the input recording to a file
 * and shows the returned text, which reports success and failure alike. Saving needs both a
 * recording input backend and a race to name the file after.
 */
#include "game/scenes/SaveReplayButton.h"

#include <array>
#include <ctime>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/RecordingInput.h"
#include "game/content/art/MenuArt.h"
#include "game/menus/PanelKeys.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MenuKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Indexed by game type 1..5; entry 0 is the fallback for other values.
constexpr std::array<const char*, 6> MODE_NAMES = {"race",   "racing", "knockout",
                                                   "police", "smash",  "shooting"};

}  // namespace

std::string saveReplay(World& w) {
    // The cast gives null when the input backend is of another kind, and the run then has nothing
    // to save.
    auto* recording = dynamic_cast<RecordingInput*>(&w.input().backend());
    const GamePlay* race = GamePlay::agent.get();
    if (!recording || !race) return "Replay not saved: this run is not recorded";
    // The date from the run's own clock, so that a replay of this run names
    // (and shows) the same file.
    std::time_t at = std::time_t(recording->startedAt() + int64_t(w.time().realtimeSinceStartup));
    std::tm utc{};
    // UTC keeps the machine's time zone out of the name.
    gmtime_r(&at, &utc);
    char date[20];
    // The text takes 15 characters and a terminator, which fits the 20 bytes.
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &utc);
    size_t mode = race->gameType >= 1 && race->gameType <= 5 ? size_t(race->gameType) : 0;
    std::string path = recording->saveFolder() + "/" + MODE_NAMES[mode] + "-L" +
                       std::to_string(race->currentLevel) + "-" + date + ".replay";
    std::string problem;
    if (!recording->save(path, &problem)) return "Replay not saved: " + problem;
    return "Replay saved: " + path;
}

Button& addSaveReplayButton(World& w, GameObject& screen) {
    Text& line = uiText(w, screen, SAVE_REPLAY_LINE, at({0, 0}, {24, 6}, {976, 26}, {0, 0}), "", 16,
                        hud::SOFT, TextAnchor::MiddleLeft);
    // The reference is tested on each press, in case the line is gone by then.
    Ref<Text> shown = &line;
    Button& button =
        menuButton(w, screen, SAVE_REPLAY_BUTTON, at({0, 0}, {24, 40}, {200, 56}, {0, 0}),
                   {0.16f, 0.26f, 0.5f, 1}, textureOf(art::menuPill()), "SAVE REPLAY", 22, [shown] {
                       if (shown) shown->setText(saveReplay(World::current()));
                   });
    screen.getComponent<PanelKeys>()->add(button);
    return button;
}

}  // namespace bendway::scenes
