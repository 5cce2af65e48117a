#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/ThemeHolderScene.h"

namespace bendway {

void registerScenes(engine::SceneManager& scenes) {
    scenes.add("Demo", buildDemoScene);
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
