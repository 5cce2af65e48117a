#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HelpScene.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/ThemeHolderScene.h"

namespace bendway {

void registerScenes(engine::SceneManager& scenes, const scenes::MenuSwitches& switches) {
    scenes.add("Demo", buildDemoScene);
    scenes.add("MainMenu",
               [switches](engine::World& w) { scenes::buildMainMenuScene(w, switches); });
    scenes.add("Help", scenes::buildHelpScene);
    scenes.add("GamePlay", scenes::buildGamePlayScene);
    scenes.add("LevelSelection", scenes::buildLevelSelectionScene);
    scenes.add("LevelReview", scenes::buildLevelReviewScene);
    scenes::registerThemeHolderScenes(scenes);
}

const char* firstScene(const engine::SceneManager& scenes) {
    if (scenes.has("MainMenu")) return "MainMenu";
    return scenes.has("GamePlay") ? "GamePlay" : "Demo";
}

}  // namespace bendway
