#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/menus/MenuNavigation.h"
#include "game/scenes/ControlsPage.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HelpScene.h"
#include "game/scenes/LeaderboardScene.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SettingsScene.h"
#include "game/scenes/SoundBank.h"
#include "game/scenes/ThemeHolderScene.h"
#include "game/scenes/VehicleSelectionScene.h"

namespace bendway {

void registerScenes(engine::SceneManager& scenes, const scenes::MenuSwitches& switches) {
    scenes.add("Demo", buildDemoScene);
    // The switches that write the store act on the run's first menu only: a
    // player coming back to the menu keeps the progress made since.
    scenes.add("MainMenu", [once = switches](engine::World& w) mutable {
        scenes::buildMainMenuScene(w, once);
        once.deletePrefs = once.unlockAllCars = once.unlockAllLevels = false;
    });
    scenes.add("Help", scenes::buildHelpScene);
    scenes.add("GamePlay", scenes::buildGamePlayScene);
    scenes.add("LevelSelection", scenes::buildLevelSelectionScene);
    scenes.add("LevelReview", scenes::buildLevelReviewScene);
    scenes.add("VehicleSelection", scenes::buildVehicleSelectionScene);
    // The controls page on its own, as the settings screen opens it.
    scenes.add("Controls", [](engine::World& w) {
        scenes::addSoundBank(w);
        engine::GameObject& c = scenes::canvas(w, "ControlsCanvas", 10);
        scenes::menuBackdrop(w, c);
        scenes::buildControlsPage(w, &c, [&w] { goToScene(w, nullptr, "MainMenu"); });
    });
    scenes.add("Leaderboard", scenes::buildLeaderboardScene);
    scenes.add("Settings", scenes::buildSettingsScene);
    scenes::registerThemeHolderScenes(scenes);
}

const char* firstScene(const engine::SceneManager& scenes) {
    if (scenes.has("MainMenu")) return "MainMenu";
    return scenes.has("GamePlay") ? "GamePlay" : "Demo";
}

}  // namespace bendway
